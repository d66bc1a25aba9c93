#pragma once

#include <string>

// Enters a level the way the pre-level window's start does: the level and
// its mode stored as the world map stores them, the energy test, the in-use
// prop flags cleared (no slot chosen), then the level scene through the
// loading screen.
class LevelEntry {
public:
    // False with `error` set when the level cannot be started.
    static bool enter(int level, std::string* error);
};
