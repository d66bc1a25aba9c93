/*
 * Checks how a sprite gets its picture, size and rect, and how it shares ownership of the picture
 * with the texture cache. The tests run on the engine fixture with two PNG files written to a
 * picture folder, so the expected sizes are known exactly. Sprites come autoreleased from their
 * create calls, and reference counts show who still holds a picture. Failed loads are checked
 * through the null result, the log and the size of the autorelease pool.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/base/AutoreleasePool.h"
#include "engine/scene/Sprite.h"
#include "engine/textures/Texture2D.h"
#include "engine/textures/TextureCache.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/PictureFolder.h"

namespace {

using engine::Rect;
using engine::Size;
using engine::Sprite;
using engine::Texture2D;
using engine::TextureCache;
using engine::Vec2;

class SpriteTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Made after the base set-up has put its search paths in place, so that this folder is
        // searched first.
        pictures_ = std::make_unique<testsupport::PictureFolder>();
        pictures_->writePng("ball.png", 42, 42);
        pictures_->writePng("wide.png", 100, 20);
    }
    void TearDown() override {
        pictures_.reset();
        EngineFixture::TearDown();
    }

    std::unique_ptr<testsupport::PictureFolder> pictures_;
};

TEST_F(SpriteTest, EmptySpriteHasNoPictureAndNoSize) {
    Sprite* sprite = Sprite::create();
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getTexture(), nullptr);
    EXPECT_EQ(sprite->getContentSize(), Size::ZERO);
    EXPECT_EQ(sprite->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_TRUE(engine::AutoreleasePool::instance().contains(sprite));
}

TEST_F(SpriteTest, FileSpriteTakesThePictureSizeAndIsCentred) {
    Sprite* sprite = Sprite::create("wide.png");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getTexture(), TextureCache::getInstance()->getTextureForKey("wide.png"));
    EXPECT_EQ(sprite->getContentSize(), Size(100, 20));
    EXPECT_EQ(sprite->getTextureRect(), Rect(0, 0, 100, 20));
    EXPECT_EQ(sprite->getAnchorPoint(), Vec2(0.5f, 0.5f));
    sprite->setPosition(200, 300);
    // The position is that of the centre anchor, so the box starts at 200 - 50 = 150 and 300 - 10
    // = 290.
    EXPECT_EQ(sprite->getBoundingBox(), Rect(150, 290, 100, 20));
}

TEST_F(SpriteTest, MissingPictureGivesNullAndALogLine) {
    // Compared again at the end: a failed create must leave no half-made sprite behind in the
    // pool.
    std::size_t pooled = engine::AutoreleasePool::instance().size();
    EXPECT_EQ(Sprite::create("absent.png"), nullptr);
    EXPECT_TRUE(log.contains("TextureCache: cannot load absent.png: file not found"));
    EXPECT_EQ(Sprite::create("absent.png", Rect(0, 0, 1, 1)), nullptr);
    EXPECT_EQ(Sprite::createWithTexture(nullptr), nullptr);
    EXPECT_EQ(engine::AutoreleasePool::instance().size(), pooled);
}

TEST_F(SpriteTest, SpriteKeepsItsPictureAliveAndInTheCache) {
    Sprite* sprite = Sprite::create("ball.png");
    ASSERT_NE(sprite, nullptr);
    // The drain below drops the pool's reference. Without this retain the sprite would be
    // destroyed there and the next lines would read a dead object.
    sprite->retain();
    engine::AutoreleasePool::instance().drain();
    Texture2D* texture = sprite->getTexture();
    EXPECT_EQ(texture->getReferenceCount(), 2u);  // the cache and the sprite
    TextureCache::getInstance()->removeUnusedTextures();
    EXPECT_EQ(TextureCache::getInstance()->getTextureForKey("ball.png"), texture);
    // This was the last reference to the sprite. Its destruction lets go of the picture, the count
    // falls from 2 to 1, and a picture held by the cache alone is what removeUnusedTextures throws
    // out.
    sprite->release();
    TextureCache::getInstance()->removeUnusedTextures();
    EXPECT_EQ(TextureCache::getInstance()->getTextureForKey("ball.png"), nullptr);
}

TEST_F(SpriteTest, PictureOutlivesTheCacheWhileASpriteHoldsIt) {
    Sprite* sprite = Sprite::create("ball.png");
    ASSERT_NE(sprite, nullptr);
    // Unlike removeUnusedTextures, this drops the cache's reference even to a picture in use, so
    // the count goes from 2 to 1.
    TextureCache::getInstance()->removeAllTextures();
    ASSERT_NE(sprite->getTexture(), nullptr);
    EXPECT_EQ(sprite->getTexture()->getReferenceCount(), 1u);
    EXPECT_EQ(sprite->getTexture()->getPixelsWide(), 42);
}

TEST_F(SpriteTest, TextureRectSetsTheContentSize) {
    // Only the width and height of the rect make the content size; the origin at x = 10 has no
    // part in it.
    Sprite* part = Sprite::create("wide.png", Rect(10, 0, 30, 20));
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(part->getContentSize(), Size(30, 20));
    part->setTextureRect(Rect(0, 0, 5, 7));
    EXPECT_EQ(part->getContentSize(), Size(5, 7));
    EXPECT_EQ(part->getTextureRect(), Rect(0, 0, 5, 7));
}

TEST_F(SpriteTest, ChangingThePictureShowsTheNewOneWhole) {
    expectLog("cannot load absent.png");
    Sprite* sprite = Sprite::create("wide.png");
    ASSERT_NE(sprite, nullptr);
    sprite->setTextureRect(Rect(0, 0, 10, 10));
    // The raw pointer stays usable after the sprite moves on, because the cache still holds a
    // reference.
    Texture2D* wide = sprite->getTexture();
    sprite->setTexture(wide);  // same picture: rect stays
    EXPECT_EQ(sprite->getContentSize(), Size(10, 10));

    sprite->setTexture("ball.png");
    EXPECT_EQ(sprite->getContentSize(), Size(42, 42));
    EXPECT_EQ(sprite->getTextureRect(), Rect(0, 0, 42, 42));
    EXPECT_EQ(wide->getReferenceCount(), 1u);  // the sprite let go of it

    // A failed load by name changes nothing, whereas the null texture further down does clear the
    // picture and the size.
    sprite->setTexture("absent.png");
    EXPECT_EQ(sprite->getTexture(), TextureCache::getInstance()->getTextureForKey("ball.png"));
    EXPECT_TRUE(log.contains("Sprite: keeping the current picture, absent.png did not load"));

    // The cast picks the overload that takes a texture, as setTexture also accepts a file name.
    sprite->setTexture(static_cast<Texture2D*>(nullptr));
    EXPECT_EQ(sprite->getTexture(), nullptr);
    EXPECT_EQ(sprite->getContentSize(), Size::ZERO);
}

TEST_F(SpriteTest, EmptySpriteCanReceiveAPictureLater) {
    Sprite* sprite = Sprite::create();
    Texture2D* texture = TextureCache::getInstance()->addImage("ball.png");
    sprite->setTexture(texture);
    EXPECT_EQ(sprite->getContentSize(), Size(42, 42));
    Sprite* shared = Sprite::createWithTexture(texture);
    ASSERT_NE(shared, nullptr);
    // One reference each for the cache, the first sprite and the shared one: createWithTexture
    // uses the same picture and makes no copy.
    EXPECT_EQ(texture->getReferenceCount(), 3u);
}

TEST_F(SpriteTest, FlipsAreIndependentAndLeaveTheSizeAlone) {
    Sprite* sprite = Sprite::create("wide.png");
    ASSERT_NE(sprite, nullptr);
    sprite->setFlippedX(true);
    EXPECT_TRUE(sprite->isFlippedX());
    EXPECT_FALSE(sprite->isFlippedY());
    sprite->setFlippedY(true);
    // Clearing X after setting Y shows that neither setter touches the flag of the other axis.
    sprite->setFlippedX(false);
    EXPECT_FALSE(sprite->isFlippedX());
    EXPECT_TRUE(sprite->isFlippedY());
    EXPECT_EQ(sprite->getContentSize(), Size(100, 20));
}

}  // namespace
