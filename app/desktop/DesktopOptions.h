#pragma once

#include <string>
#include <vector>

// The command line of bubble-desktop.
class DesktopOptions {
public:
    // A click the player makes by itself, in design points (y up).
    struct Click {
        double at = 0;  // seconds after start
        float x = 0, y = 0;
    };

    std::string dataFolder;  // empty: the default folder under the home folder
    std::vector<Click> clicks;
    double quitAfter = 0;  // seconds; 0: run until the window closes
    double reportAt = -1;  // seconds; <0: no pixel report
    bool help = false;

    bool parse(int argc, char** argv, std::string* error);
    static const char* usage();
    // $XDG_DATA_HOME/bubble, else ~/.local/share/bubble, else ./bubble-data.
    static std::string defaultDataFolder();
};
