#pragma once

#include <string>
#include <vector>

namespace engine {

class GlyphAtlas;
class Label;

// Where each character of a label goes, in the label's own space: one cell
// per character as the label's fixed metric measures it (lines broken at
// '\n' and wrapped at the dimensions width), aligned in its content box.
// Glyphs are centred in their cells.
struct TextLayout {
    struct Placed {
        char32_t codePoint = 0;
        float penX = 0;      // left end of the character's advance
        float baseline = 0;  // y of the baseline
        float advance = 0;
        float size = 0;  // font size in points
    };
    std::vector<Placed> glyphs;
    std::size_t lines = 0;

    static TextLayout lay(const Label& label, GlyphAtlas& atlas, int pixelSize);
    // UTF-8 to code points; malformed bytes become U+FFFD.
    static std::u32string decode(const std::string& text);
};

}  // namespace engine
