/*
 * Creates picture nodes and keeps the retained texture, the shown rectangle and the content size
 * in step. File names are first turned into textures by TextureCache, and a new texture or
 * rectangle ends in setTextureRect, which updates rectangle and size together.
 */
#include "engine/scene/Sprite.h"

#include "engine/base/Log.h"
#include "engine/textures/Texture2D.h"
#include "engine/textures/TextureCache.h"

namespace engine {
namespace {

// Settles ownership for the factories: a failed sprite is deleted, a good one is autoreleased, so
// a caller that wants to keep it must retain it or add it to a parent.
Sprite* finish(Sprite* sprite, bool initialised) {
    if (!initialised) {
        delete sprite;
        return nullptr;
    }
    sprite->autorelease();
    return sprite;
}

Rect wholePicture(const Texture2D* texture) {
    return texture ? Rect(Vec2::ZERO, texture->getContentSize()) : Rect();
}

}  // namespace

Sprite* Sprite::create() {
    auto* sprite = new Sprite();
    return finish(sprite, sprite->init());
}

Sprite* Sprite::create(const std::string& file) {
    auto* sprite = new Sprite();
    return finish(sprite, sprite->initWithFile(file));
}

Sprite* Sprite::create(const std::string& file, const Rect& rect) {
    Texture2D* texture = TextureCache::getInstance()->addImage(file);
    if (!texture) return nullptr;
    return createWithTexture(texture, rect);
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
    auto* sprite = new Sprite();
    return finish(sprite, sprite->initWithTexture(texture));
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect) {
    auto* sprite = new Sprite();
    return finish(sprite, sprite->initWithTexture(texture, rect));
}

Sprite::~Sprite() {
    if (texture_) texture_->release();
}

bool Sprite::init() {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    return true;
}

bool Sprite::initWithTexture(Texture2D* texture) {
    return initWithTexture(texture, wholePicture(texture));
}

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect) {
    if (!texture) {
        log("Sprite: no picture given");
        return false;
    }
    // The qualified call keeps a subclass's init override from running here.
    if (!Sprite::init()) return false;
    setTexture(texture);
    // Must follow setTexture, which resets the rectangle to the whole picture: for a 100x50
    // picture and a 20x20 part, the content size becomes 100x50 first and then 20x20.
    setTextureRect(rect);
    return true;
}

bool Sprite::initWithFile(const std::string& file) {
    Texture2D* texture = TextureCache::getInstance()->addImage(file);
    return texture && initWithTexture(texture);
}

void Sprite::setTexture(Texture2D* texture) {
    // Leaving early preserves a part chosen earlier with setTextureRect.
    if (texture == texture_) return;
    assignRetained(texture_, texture);
    setTextureRect(wholePicture(texture));
}

void Sprite::setTexture(const std::string& file) {
    Texture2D* texture = TextureCache::getInstance()->addImage(file);
    if (!texture) {
        log("Sprite: keeping the current picture, %s did not load", file.c_str());
        return;
    }
    setTexture(texture);
}

void Sprite::setTextureRect(const Rect& rect) {
    textureRect_ = rect;
    setContentSize(rect.size);
}

}  // namespace engine
