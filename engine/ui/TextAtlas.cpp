/*
 * Draws text from a grid of character cells and sizes the widget by arithmetic on bytes and cell
 * size. setProperty replaces the label and setString only changes its text; both then refresh the
 * size, and onSizeChanged centres the label. The text and cell size are stored here, so measuring
 * works without a label.
 */
#include "engine/ui/TextAtlas.h"

#include "engine/base/Log.h"
#include "engine/scene/LabelAtlas.h"

namespace engine::ui {

TextAtlas::TextAtlas() = default;
TextAtlas::~TextAtlas() = default;

TextAtlas* TextAtlas::create() {
    auto* atlas = new TextAtlas();
    if (!atlas->init()) {
        delete atlas;
        return nullptr;
    }
    atlas->autorelease();
    return atlas;
}

TextAtlas* TextAtlas::create(const std::string& text, const std::string& charMapFile, int itemWidth,
                             int itemHeight, const std::string& startCharMap) {
    TextAtlas* atlas = create();
    if (atlas) atlas->setProperty(text, charMapFile, itemWidth, itemHeight, startCharMap);
    return atlas;
}

bool TextAtlas::init() {
    if (!Widget::init()) return false;
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    ignoreContentAdaptWithSize(true);
    return true;
}

void TextAtlas::setProperty(const std::string& text, const std::string& charMapFile, int itemWidth,
                            int itemHeight, const std::string& startCharMap) {
    // The cast keeps bytes above 127 positive: 0xE9 gives 233, not a negative code. An empty
    // string gives 0.
    int startChar = startCharMap.empty() ? 0 : static_cast<unsigned char>(startCharMap[0]);
    setProperty(text, charMapFile, itemWidth, itemHeight, startChar);
}

void TextAtlas::setProperty(const std::string& text, const std::string& charMapFile, int itemWidth,
                            int itemHeight, int startChar) {
    text_ = text;
    charMapFile_ = charMapFile;
    // Negative cell sizes are stored as 0, so the natural size cannot be negative; the label still
    // receives the values as passed.
    itemWidth_ = itemWidth > 0 ? itemWidth : 0;
    itemHeight_ = itemHeight > 0 ? itemHeight : 0;
    startChar_ = startChar;
    clearRenderers();
    label_ = LabelAtlas::create(text, charMapFile, itemWidth, itemHeight, startChar);
    if (!label_) {
        log("TextAtlas: char map \"%s\" (%d x %d) did not load; the label stays empty",
            charMapFile.c_str(), itemWidth, itemHeight);
    }
    addRenderer(label_.get());
    updateSizeFromContent();
}

void TextAtlas::setString(const std::string& text) {
    text_ = text;
    if (label_) label_->setString(text);
    updateSizeFromContent();
}

Size TextAtlas::getNaturalSize() const {
    // Four bytes of 14 x 20 cells measure 56 x 20. Bytes are counted, so a multi-byte UTF-8
    // character takes several cells.
    return Size(static_cast<float>(text_.size()) * static_cast<float>(itemWidth_),
                static_cast<float>(itemHeight_));
}

void TextAtlas::onSizeChanged() {
    if (!label_) return;
    // The label is anchored at its bottom-left corner; centre it on the widget.
    const Size& size = getContentSize();
    const Size& own = label_->getContentSize();
    label_->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    // A 56 x 20 label in a 100 x 40 widget sits at (22, 10). A label larger than the widget gets
    // negative offsets and overhangs equally on both sides.
    label_->setPosition((size.width - own.width) / 2, (size.height - own.height) / 2);
}

}  // namespace engine::ui
