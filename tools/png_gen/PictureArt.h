#pragma once

#include <string>

#include "Canvas.h"

namespace pnggen {

// Placeholder art that tells things apart at a glance, chosen by the
// picture's name and size: shaded bubbles in five colours, a mark for each
// special bubble, digit strips with real digits, gradients for backgrounds,
// stars, and rounded boxes carrying their name for buttons and panels. The
// same name and size always give the same pixels.
class PictureArt {
public:
    enum class Kind {
        BUBBLE,
        DOT,
        RAINBOW,
        GLOW,
        DIGIT,
        DIGIT_STRIP,
        BACKGROUND,
        BAR,
        STAR,
        MARK,
        PANEL,
        BUTTON,
    };

    static Kind kindOf(const std::string& name, int width, int height);
    static Canvas paint(const std::string& name, int width, int height);
};

}  // namespace pnggen
