#pragma once

#include <string>
#include <vector>

#include "engine/armature/ArmatureData.h"

namespace engine {

// Reads the armature file format (docs/armature-format.md). Bad input never
// aborts the program: a file that is not a JSON object with an "armatures"
// array yields nothing; a malformed armature, bone, animation or event is
// skipped. Each problem is one log line naming `source`.
class ArmatureFileParser {
public:
    // Whole numbers of frames an animation may last; longer is refused.
    static constexpr int MAX_LENGTH = 100000;
    // Largest magnitude of a coordinate or size in a display box.
    static constexpr double MAX_COORDINATE = 1.0e6;

    // Appends the valid armatures to *out; false when the file as a whole is
    // unusable (nothing is appended then). With `problems`, each problem line
    // goes there instead of the log: for a parse off the main thread.
    static bool parse(const std::string& json, const std::string& source,
                      std::vector<ArmatureData>* out, std::vector<std::string>* problems = nullptr);
};

}  // namespace engine
