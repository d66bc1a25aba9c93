/*
 * Chooses between a TrueType and a system-font label by whether the font name ends in ".ttf".
 */
#include "engine/ui/FontLabel.h"

#include "engine/scene/Label.h"

namespace engine::ui {

Label* FontLabel::create(const std::string& text, const std::string& fontName, float fontSize) {
    const std::string suffix = ".ttf";
    // The length test keeps the subtraction below from wrapping around, and leaves a bare ".ttf"
    // to the system font. The comparison is case-sensitive, so "a.TTF" is a system font too.
    bool trueType = fontName.size() > suffix.size() &&
                    fontName.compare(fontName.size() - suffix.size(), suffix.size(), suffix) == 0;
    if (trueType) return Label::createWithTTF(text, fontName, fontSize);
    return Label::createWithSystemFont(text, fontName, fontSize);
}

}  // namespace engine::ui
