/*
 * Maps text to cells of a shared picture, one byte to a cell. initWithString takes the texture
 * from the cache and retains it until the destructor; setString derives the content size from the
 * byte count, and getGlyphRect finds the cell of a byte when asked, without storing any layout.
 */
#include "engine/scene/LabelAtlas.h"

#include "engine/base/Log.h"
#include "engine/textures/Texture2D.h"
#include "engine/textures/TextureCache.h"

namespace engine {

LabelAtlas* LabelAtlas::create(const std::string& text, const std::string& charMapFile,
                               int itemWidth, int itemHeight, int startChar) {
    auto* label = new LabelAtlas();
    if (!label->initWithString(text, charMapFile, itemWidth, itemHeight, startChar)) {
        delete label;
        return nullptr;
    }
    label->autorelease();
    return label;
}

LabelAtlas::~LabelAtlas() {
    if (texture_) texture_->release();
}

bool LabelAtlas::initWithString(const std::string& text, const std::string& charMapFile,
                                int itemWidth, int itemHeight, int startChar) {
    // getGlyphRect divides by both sizes, so zero must not get through.
    if (itemWidth <= 0 || itemHeight <= 0) {
        log("LabelAtlas: cell size %dx%d of %s is not positive", itemWidth, itemHeight,
            charMapFile.c_str());
        return false;
    }
    Texture2D* texture = TextureCache::getInstance()->addImage(charMapFile);
    if (!texture) return false;  // the cache has logged why
    if (!Node::init()) return false;
    assignRetained(texture_, texture);
    itemWidth_ = itemWidth;
    itemHeight_ = itemHeight;
    startChar_ = startChar;
    setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    // Needs the item sizes set above, which it multiplies into the content size.
    setString(text);
    return true;
}

void LabelAtlas::setString(const std::string& text) {
    text_ = text;
    setContentSize(Size(static_cast<float>(text_.size()) * static_cast<float>(itemWidth_),
                        static_cast<float>(itemHeight_)));
}

bool LabelAtlas::getGlyphRect(std::size_t index, Rect* cell) const {
    if (!texture_ || index >= text_.size()) return false;
    // Integer division leaves out a partial column: 100 pixels with 32-pixel cells give 3 columns.
    int columns = texture_->getPixelsWide() / itemWidth_;
    int rows = texture_->getPixelsHigh() / itemHeight_;
    // Through unsigned char, bytes above 127 stay positive. With startChar 48 and 4 columns, '5'
    // (53) is glyph 5: column 1, row 1.
    int glyph = static_cast<unsigned char>(text_[index]) - startChar_;
    if (glyph < 0 || glyph >= columns * rows) return false;
    if (cell) {
        *cell = Rect(static_cast<float>(glyph % columns * itemWidth_),
                     static_cast<float>(glyph / columns * itemHeight_),
                     static_cast<float>(itemWidth_), static_cast<float>(itemHeight_));
    }
    return true;
}

}  // namespace engine
