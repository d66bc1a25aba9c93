#pragma once

#include <string>

// Applies the start-up configuration (ARGV) answer to the game state: the
// new-version, notice and other flags and the update link.
class ConfigReader {
public:
    ConfigReader() = delete;

    // False when the text is not a JSON object (nothing is applied then).
    static bool checkVersonAndNoticeReadJson(const std::string& text);
    // Sets the new-version flag when `newVerson` is a newer version than the
    // game's own (see isNewerVersion).
    static void compareVerson(const std::string& newVerson);
    // Exactly 1 sets the flag; any other value leaves it.
    static void compareNotice(int popNotice);
    static void compareOther(int popOther);

    // Dot-separated numbers compared one by one, a missing one counting as 0
    // ("1.10" is newer than "1.9", "2" than "1.10", "1.0.1" than "1.0"; "1.0"
    // equals "1"). Within a part the leading digits decide, then any text after
    // them byte by byte.
    static bool isNewerVersion(const std::string& candidate, const std::string& current);

    // True only for an absolute https address with a host and no blanks or
    // control characters; otherwise logs why the link is not used.
    static bool isUsableUpdateLink(const std::string& link);
};
