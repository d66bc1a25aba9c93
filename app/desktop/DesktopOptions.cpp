/*
 * Reads the command line into the fields of DesktopOptions, stopping at the first bad option with
 * a message in *error. Options before the bad one have already been stored by then, so the object
 * is fit for use only after parse returns true. The data folder is filled in last, once it is
 * known that no option named one.
 */
#include "app/desktop/DesktopOptions.h"

#include <cerrno>
#include <cstdlib>

namespace {

// Accepts text that is a number from start to end: "12s" fails because strtod stops at the "s".
// The range test is negated as a whole so that NaN, which fails both comparisons, is refused as
// well. On failure *out keeps its old value.
bool parseNumber(const std::string& text, double min, double max, double* out) {
    if (text.empty()) return false;
    errno = 0;
    char* end = nullptr;
    double value = std::strtod(text.c_str(), &end);
    if (errno != 0 || *end != '\0' || !(value >= min && value <= max)) return false;
    *out = value;
    return true;
}

}  // namespace

const char* DesktopOptions::usage() {
    return "usage: bubble-desktop [options]\n"
           "  --data DIR          data folder, kept between runs (default: "
           "$XDG_DATA_HOME/bubble or ~/.local/share/bubble)\n"
           "  --click S,X,Y       click at design point (X, Y) (y up) S seconds after start\n"
           "  --report-pixels S   after S seconds, print how many pixels of the window are lit\n"
           "  --quit-after S      close after S seconds and print the scene reached\n"
           "  --help              this text\n"
           "The mouse is one finger; Escape or Backspace is the back key.\n";
}

std::string DesktopOptions::defaultDataFolder() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // A variable that is set but empty counts as unset; otherwise the folder would become
    // "/bubble" at the root.
    if (xdg && *xdg) return std::string(xdg) + "/bubble";
    const char* home = std::getenv("HOME");
    if (home && *home) return std::string(home) + "/.local/share/bubble";
    return "bubble-data";
}

bool DesktopOptions::parse(int argc, char** argv, std::string* error) {
    for (int i = 1; i < argc; ++i) {
        std::string option = argv[i];
        if (option == "--help" || option == "-h") {
            // Parsing goes on after the help option, so a mistake later on the line is still
            // reported as an error.
            help = true;
            continue;
        }
        if (option != "--data" && option != "--click" && option != "--quit-after" &&
            option != "--report-pixels") {
            *error = "unknown option " + option;
            return false;
        }
        if (i + 1 >= argc) {
            *error = "missing value after " + option;
            return false;
        }
        std::string value = argv[++i];
        if (option == "--data") {
            dataFolder = value;
        } else if (option == "--click") {
            Click click;
            double x = 0, y = 0;
            // For "2.5,240,400" the commas are at 3 and 7, giving "2.5", "240" and "400". With no
            // comma at all, first + 1 wraps to 0 and the second search is harmless; the test on
            // first then refuses the text before any substr runs. A third comma ends up in the
            // last part, which parseNumber refuses.
            std::size_t first = value.find(','), second = value.find(',', first + 1);
            if (first == std::string::npos || second == std::string::npos ||
                !parseNumber(value.substr(0, first), 0, 86400, &click.at) ||
                !parseNumber(value.substr(first + 1, second - first - 1), -1e4, 1e4, &x) ||
                !parseNumber(value.substr(second + 1), -1e4, 1e4, &y)) {
                *error = "--click wants SECONDS,X,Y, not " + value;
                return false;
            }
            click.x = static_cast<float>(x);
            click.y = static_cast<float>(y);
            clicks.push_back(click);
        } else if (!parseNumber(value, 0, 86400,
                                option == "--quit-after" ? &quitAfter : &reportAt)) {
            *error = option + " wants seconds, not " + value;
            return false;
        }
    }
    if (dataFolder.empty()) dataFolder = defaultDataFolder();
    return true;
}
