#pragma once

#include <string>

namespace engine {

// Where the font for the game's texts is: the file named by $BUBBLE_FONT,
// else what fontconfig picks for Chinese sans-serif text (Debian's
// fonts-wqy-microhei or fonts-noto-cjk), else empty.
class FontFile {
public:
    static std::string find();
};

}  // namespace engine
