#pragma once

#include <string>

#include "engine/base/Rect.h"
#include "engine/scene/Node.h"

namespace engine {

class Texture2D;

// A picture, or a part of one, centred on its position by default. The
// sprite retains its picture; its content size is the shown part's size
// (points equal pixels).
class Sprite : public Node {
public:
    // Empty: no picture, content size zero.
    static Sprite* create();
    // Through the picture cache; null (the cache logs why) when missing.
    static Sprite* create(const std::string& file);
    static Sprite* create(const std::string& file, const Rect& rect);
    // Null when texture is null.
    static Sprite* createWithTexture(Texture2D* texture);
    static Sprite* createWithTexture(Texture2D* texture, const Rect& rect);
    ~Sprite() override;

    bool init() override;
    virtual bool initWithTexture(Texture2D* texture);
    virtual bool initWithTexture(Texture2D* texture, const Rect& rect);
    virtual bool initWithFile(const std::string& file);

    // A different picture shows whole and sets the content size; the same
    // picture again changes nothing; null empties the sprite.
    virtual void setTexture(Texture2D* texture);
    // Through the cache; a missing picture is logged and the current one kept.
    void setTexture(const std::string& file);
    Texture2D* getTexture() const { return texture_; }

    // The shown part of the picture in pixels; the content size follows.
    virtual void setTextureRect(const Rect& rect);
    const Rect& getTextureRect() const { return textureRect_; }

    void setFlippedX(bool flipped) { flippedX_ = flipped; }
    void setFlippedY(bool flipped) { flippedY_ = flipped; }
    bool isFlippedX() const { return flippedX_; }
    bool isFlippedY() const { return flippedY_; }

protected:
    Sprite() = default;

private:
    Texture2D* texture_ = nullptr;
    Rect textureRect_;
    bool flippedX_ = false;
    bool flippedY_ = false;
};

}  // namespace engine
