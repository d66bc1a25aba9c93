/*
 * Fills a WebStubOptions in one left-to-right pass over the arguments. Except for --help and -h,
 * each option consumes the argument after it as its value. The first bad argument ends the pass
 * with a message in error, and fields set by earlier arguments keep their new values. Repeating an
 * option overwrites its field, while --mode entries add up in order.
 */
#include "tools/webstub/WebStubOptions.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

namespace {

// Digits only (a '-' first when min is below 0), within min .. max.
bool parseNumber(const std::string& text, long min, long max, int* out) {
    const std::size_t first = !text.empty() && text[0] == '-' && min < 0 ? 1 : 0;
    // Refuses empty text (0 == 0) and, where negatives are allowed, a lone "-" (1 == 1); strtol
    // would give 0 for both.
    if (text.size() == first) return false;
    // strtol skips leading spaces, accepts '+' and stops at trailing junk, so "80x" would pass as
    // 80 without this check.
    for (std::size_t i = first; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
    }
    // strtol reports overflow through errno but never clears it, so a stale value would reject a
    // good number.
    errno = 0;
    const long value = std::strtol(text.c_str(), nullptr, 10);
    if (errno != 0 || value < min || value > max) return false;
    *out = static_cast<int>(value);
    return true;
}

}  // namespace

const char* WebStubOptions::usage() {
    return "usage: bubble-webstub [--rank-port N] [--argv-port N] [--mode PATH=MODE]...\n"
           "                      [--version TEXT] [--pop-notice N] [--pop-other N]\n"
           "                      [--up-level-url URL] [--help]\n";
}

bool WebStubOptions::parse(int argc, char** argv, std::string* error) {
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (option == "--help" || option == "-h") {
            help = true;
            continue;
        }
        static const char* const valued[] = {"--rank-port",   "--argv-port",  "--mode",
                                             "--version",     "--pop-notice", "--pop-other",
                                             "--up-level-url"};
        bool known = false;
        for (const char* name : valued) known = known || option == name;
        if (!known) {
            *error = "unknown option " + option;
            return false;
        }
        if (i + 1 >= argc) {
            *error = "missing value after " + option;
            return false;
        }
        // Taken even if it looks like an option: "--version --help" sets the version to "--help".
        const std::string value = argv[++i];
        if (option == "--rank-port" || option == "--argv-port") {
            if (!parseNumber(value, 0, 65535, option == "--rank-port" ? &rankPort : &argvPort)) {
                *error = option + " wants a port from 0 to 65535, not " + value;
                return false;
            }
        } else if (option == "--mode") {
            // Splitting at the last '=' lets a path contain one: "/a=b=fail" gives path "/a=b" and
            // mode text "fail".
            const std::size_t equals = value.rfind('=');
            WebStub::Mode mode;
            if (equals == std::string::npos ||
                !WebStub::parseMode(value.substr(equals + 1), &mode)) {
                *error =
                    "--mode wants PATH=MODE (MODE ok, fail, garbage, wrongtype, slow or "
                    "hang), not " +
                    value;
                return false;
            }
            modes.emplace_back(value.substr(0, equals), mode);
        } else if (option == "--version") {
            config.version = value;
        } else if (option == "--pop-notice" || option == "--pop-other") {
            int* flag = option == "--pop-notice" ? &config.popNotice : &config.popOther;
            if (!parseNumber(value, INT_MIN, INT_MAX, flag)) {
                *error = option + " wants a whole number, not " + value;
                return false;
            }
        } else {
            // Only --up-level-url gets here; a name added to valued needs its own branch above.
            config.upLevelUrl = value;
        }
    }
    return true;
}
