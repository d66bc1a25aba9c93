#pragma once

#include <string>

namespace engine {
class Label;
}

namespace engine::ui {

// Makes the label of a text widget: a TrueType label when the font name is a
// ".ttf" file, a system-font label otherwise. Null (logged by the label) for
// a size that is not positive.
class FontLabel {
public:
    static Label* create(const std::string& text, const std::string& fontName, float fontSize);
};

}  // namespace engine::ui
