/*
 * Picks one font path: the environment variable wins, else fontconfig's best match is used, and an
 * empty string means none was found.
 */
#include "engine/font/FontFile.h"

#include <fontconfig/fontconfig.h>

#include <cstdlib>

namespace engine {

std::string FontFile::find() {
    const char* chosen = std::getenv("BUBBLE_FONT");
    // A variable set to nothing counts as unset. The path is returned without checking that the
    // file exists.
    if (chosen && *chosen) return chosen;
    if (!FcInit()) return std::string();
    std::string path;
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("sans-serif:lang=zh-cn"));
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcChar8* file = nullptr;
    if (match && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file) {
        // The string belongs to the match, so it is copied before the pattern is destroyed.
        path = reinterpret_cast<const char*>(file);
    }
    if (match) FcPatternDestroy(match);
    FcPatternDestroy(pattern);
    // One look-up per program: fontconfig's caches are let go again.
    FcFini();
    return path;
}

}  // namespace engine
