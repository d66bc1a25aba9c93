// Tool's number displays: scene nodes built from digit pictures.

#include <string>

#include "engine/base/Log.h"
#include "engine/scene/LabelAtlas.h"
#include "engine/scene/Sprite.h"
#include "engine/textures/Texture2D.h"
#include "engine/textures/TextureCache.h"
#include "shell/Tool.h"

namespace {

// Expects a character from '0' to '9' and maps it to its picture, so '7' gives "blue7.png".
// Preloading and drawing both take their file names from here, which keeps the two in step.
std::string blueDigitPicture(char digit) { return std::string("blue") + digit + ".png"; }

}  // namespace

engine::LabelAtlas* Tool::getNumber(int n, const char* file) {
    if (file == nullptr) {
        engine::log("Tool::getNumber  no digit picture given");
        return nullptr;
    }
    // Loaded here first for its pixel size, since the label needs the width and height of one
    // digit before it can be created.
    engine::Texture2D* strip = engine::TextureCache::getInstance()->addImage(file);
    if (strip == nullptr) {
        engine::log("Tool::getNumber  digit picture missing: %s", file);
        return nullptr;
    }
    // The strip holds the ten digits side by side.
    const int glyphWidth = strip->getPixelsWide() / 10;
    const int glyphHeight = strip->getPixelsHigh();
    // The '0' names the character of the leftmost glyph. A strip 200 pixels wide gives glyphs of
    // 20, and the digit 3 is then cut from x = 60.
    return engine::LabelAtlas::create(std::to_string(n), file, glyphWidth, glyphHeight, '0');
}

void Tool::preloadNumber_blue() {
    auto* pictures = engine::TextureCache::getInstance();
    // No callback is passed, so nothing here reports when a picture is ready.
    for (char c = '0'; c <= '9'; ++c) pictures->addImageAsync(blueDigitPicture(c), nullptr);
}

// Lays the digits out from the origin inside one sprite, then shifts a second sprite around it.
// The shift needs the total width, which is known only after the last digit.
engine::Sprite* Tool::getNumber_blue(int n, float x, float y, int align) {
    const std::string text = std::to_string(n);
    engine::Sprite* digits = engine::Sprite::create();
    engine::Sprite* outer = engine::Sprite::create();
    if (digits == nullptr || outer == nullptr) {
        engine::log("Tool::getNumber_blue  cannot create the holder");
        return nullptr;
    }

    float width = 0;
    float height = 0;
    for (char c : text) {
        // std::to_string writes a minus sign for negative numbers, and there is no picture for it:
        // -12 logs one line and is drawn as 12.
        if (c < '0' || c > '9') {
            engine::log("Tool::getNumber_blue  no picture for '%c' of %d", c, n);
            continue;
        }
        const std::string file = blueDigitPicture(c);
        engine::Sprite* digit = engine::Sprite::create(file);
        if (digit == nullptr) {
            engine::log("Tool::getNumber_blue  digit picture missing: %s", file.c_str());
            continue;
        }
        digit->setAnchorPoint(engine::Vec2(0, 0));
        // width is both the sum so far and the left edge of the next digit. With pictures 20 wide,
        // 305 puts its digits at 0, 20 and 40 and ends with width 60. A skipped character leaves
        // no gap.
        digit->setPosition(width, 0);
        digits->addChild(digit);
        width += digit->getContentSize().width;
        height = digit->getContentSize().height;
    }

    // Values 1-3 put x at the block's left edge, 4-6 at its middle and 7-9 at its right edge;
    // within each three, y is lowered by the full height, half of it or nothing. For a block of 60
    // by 30 at (100, 100), align 5 moves outer to (70, 85).
    switch (align) {
    case 1:
        outer->setPosition(x, y - height);
        break;
    case 2:
        outer->setPosition(x, y - height / 2);
        break;
    case 3:
        outer->setPosition(x, y);
        break;
    case 4:
        outer->setPosition(x - width / 2, y - height);
        break;
    case 5:
        outer->setPosition(x - width / 2, y - height / 2);
        break;
    case 6:
        outer->setPosition(x - width / 2, y);
        break;
    case 7:
        outer->setPosition(x - width, y - height);
        break;
    case 8:
        outer->setPosition(x - width, y - height / 2);
        break;
    case 9:
        outer->setPosition(x - width, y);
        break;
    default:
        break;
    }
    outer->addChild(digits);
    return outer;
}
