#pragma once

#include <string>

#include "engine/base/Rect.h"
#include "engine/scene/Node.h"

namespace engine {

class Texture2D;

// Text drawn from a picture font: a picture cut into equal cells, read left
// to right and top to bottom, the first cell showing `startChar`. Each byte of
// the text is one cell; anchored at its bottom-left corner.
class LabelAtlas : public Node {
public:
    // Null and a log line when the picture does not load or a cell size is
    // not positive.
    static LabelAtlas* create(const std::string& text, const std::string& charMapFile,
                              int itemWidth, int itemHeight, int startChar);
    ~LabelAtlas() override;

    bool initWithString(const std::string& text, const std::string& charMapFile, int itemWidth,
                        int itemHeight, int startChar);

    // Content size: bytes of text * itemWidth x itemHeight.
    virtual void setString(const std::string& text);
    const std::string& getString() const { return text_; }

    Texture2D* getTexture() const { return texture_; }
    int getItemWidth() const { return itemWidth_; }
    int getItemHeight() const { return itemHeight_; }
    int getStartChar() const { return startChar_; }
    // The picture cell of the character at `index`, in pixels; false when the
    // index is past the text or the character has no cell (it draws nothing
    // but still takes its width).
    bool getGlyphRect(std::size_t index, Rect* cell) const;

protected:
    LabelAtlas() = default;

private:
    std::string text_;
    Texture2D* texture_ = nullptr;
    int itemWidth_ = 0;
    int itemHeight_ = 0;
    int startChar_ = 0;
};

}  // namespace engine
