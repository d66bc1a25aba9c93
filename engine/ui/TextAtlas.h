#pragma once

#include <string>

#include "engine/ui/Widget.h"

namespace engine {
class LabelAtlas;
}

namespace engine::ui {

// A picture-font label (a digit strip): each byte of the text is one cell of
// itemWidth x itemHeight of the char map, the first cell showing startChar.
// The content size is text bytes * itemWidth x itemHeight, also when the char
// map is missing (logged; nothing is drawn then).
class TextAtlas : public Widget {
public:
    static TextAtlas* create();
    static TextAtlas* create(const std::string& text, const std::string& charMapFile, int itemWidth,
                             int itemHeight, const std::string& startCharMap);
    bool init() override;
    ~TextAtlas() override;

    // startCharMap: its first byte is the character of the first cell.
    void setProperty(const std::string& text, const std::string& charMapFile, int itemWidth,
                     int itemHeight, const std::string& startCharMap);
    void setProperty(const std::string& text, const std::string& charMapFile, int itemWidth,
                     int itemHeight, int startChar);
    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    const std::string& getCharMapFile() const { return charMapFile_; }
    int getItemWidth() const { return itemWidth_; }
    int getItemHeight() const { return itemHeight_; }
    int getStartChar() const { return startChar_; }
    LabelAtlas* getRenderer() const { return label_.get(); }

protected:
    TextAtlas();
    void onSizeChanged() override;
    Size getNaturalSize() const override;

private:
    std::string text_;
    std::string charMapFile_;
    int itemWidth_ = 0;
    int itemHeight_ = 0;
    int startChar_ = '0';
    RefPtr<LabelAtlas> label_;
};

}  // namespace engine::ui
