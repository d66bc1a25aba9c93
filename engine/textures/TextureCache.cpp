#include "engine/textures/TextureCache.h"

#include "engine/base/Log.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/platform/FileUtils.h"
#include "engine/textures/Texture2D.h"

namespace engine {

TextureCache* TextureCache::getInstance() {
    static TextureCache cache;
    return &cache;
}

TextureCache::TextureCache() {
    // Made first so that they outlive the cache and its loader thread at exit.
    MainThreadQueue::instance();
    FileUtils::getInstance();
}

TextureCache::~TextureCache() {
    loader_.shutdown();
    for (auto& entry : textures_) entry.second->release();
    textures_.clear();
}

Texture2D* TextureCache::addImage(const std::string& name) {
    if (Texture2D* cached = getTextureForKey(name)) return cached;
    PictureInfo info = TextureLoader::load(name, decodesPixels_);
    if (!info.ok) {
        log("TextureCache: cannot load %s: %s", name.c_str(), info.error.c_str());
        return nullptr;
    }
    return insert(name, info);
}

void TextureCache::addImageAsync(const std::string& name, LoadCallback callback, Ref* target) {
    if (Texture2D* cached = getTextureForKey(name)) {
        if (callback) callback(cached);
        return;
    }
    AsyncRequest request{name, std::move(callback), target != nullptr, WeakPtr<Ref>(target)};
    ++pendingAsync_;
    loader_.enqueue(name, decodesPixels_,
                    [this, request = std::move(request)](const PictureInfo& info) {
                        completeAsync(request, info);
                    });
}

void TextureCache::completeAsync(const AsyncRequest& request, const PictureInfo& info) {
    --pendingAsync_;
    Texture2D* texture = nullptr;
    if (!info.ok) {
        log("TextureCache: cannot load %s: %s", request.name.c_str(), info.error.c_str());
    } else {
        // An earlier request or a synchronous load may have cached it meanwhile.
        auto found = textures_.find(info.path);
        texture = found != textures_.end() ? found->second : insert(request.name, info);
        aliases_[request.name] = info.path;
    }
    if (request.hasTarget && !request.target) return;
    if (request.callback) request.callback(texture);
}

Texture2D* TextureCache::insert(const std::string& name, const PictureInfo& info) {
    auto* texture = new Texture2D();
    if (!texture->initWithSize(info.width, info.height, info.path, info.hasAlpha)) {
        texture->release();
        return nullptr;
    }
    textures_[info.path] = texture;
    aliases_[name] = info.path;
    return texture;
}

std::string TextureCache::cachedPathFor(const std::string& key) const {
    if (key.empty()) return {};
    if (textures_.count(key)) return key;
    // A name resolved under the current search paths needs no new look at
    // the disk: the board asks for its bubble picture thousands of times a
    // frame.
    const std::uint64_t generation = FileUtils::getInstance()->getSearchPathGeneration();
    auto resolved = resolved_.find(key);
    if (resolved != resolved_.end() && resolved->second.generation == generation &&
        textures_.count(resolved->second.path)) {
        return resolved->second.path;
    }
    // The name as the search paths resolve it now; the remembered name only
    // when it no longer resolves (the file went away).
    std::string path = FileUtils::getInstance()->fullPathForFilename(key);
    if (!path.empty() && textures_.count(path)) resolved_[key] = {generation, path};
    if (path.empty()) {
        auto alias = aliases_.find(key);
        if (alias == aliases_.end()) return {};
        path = alias->second;
    }
    return textures_.count(path) ? path : std::string();
}

Texture2D* TextureCache::getTextureForKey(const std::string& key) const {
    std::string path = cachedPathFor(key);
    return path.empty() ? nullptr : textures_.at(path);
}

void TextureCache::removeUnusedTextures() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second->getReferenceCount() == 1) {
            std::string path = it->first;
            it->second->release();
            it = textures_.erase(it);
            forgetAliasesOf(path);
        } else {
            ++it;
        }
    }
}

void TextureCache::removeTexture(Texture2D* texture) {
    if (!texture) return;
    for (auto it = textures_.begin(); it != textures_.end(); ++it) {
        if (it->second != texture) continue;
        std::string path = it->first;
        textures_.erase(it);
        forgetAliasesOf(path);
        texture->release();
        return;
    }
}

void TextureCache::removeTextureForKey(const std::string& key) {
    removeTexture(getTextureForKey(key));
}

void TextureCache::removeAllTextures() {
    std::map<std::string, Texture2D*> dropped;
    dropped.swap(textures_);
    aliases_.clear();
    for (auto& entry : dropped) entry.second->release();
}

void TextureCache::forgetAliasesOf(const std::string& path) {
    for (auto it = aliases_.begin(); it != aliases_.end();) {
        it = it->second == path ? aliases_.erase(it) : std::next(it);
    }
}

void TextureCache::waitForLoaderIdleForTests() { loader_.waitUntilIdle(); }

}  // namespace engine
