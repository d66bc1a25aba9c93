#pragma once

#include <cstdio>
#include <string>

class RequestRecorder;

// The short report bubble-run ends with: the scene reached, the key values
// of the game state and every web request with its outcome.
class RunSummary {
public:
    // "splash", "title", "loading", "world map", "level", "none" or "other";
    // during a fade, the scene being faded to.
    static std::string sceneName();
    static void print(std::FILE* out, int frames, const RequestRecorder& requests);
};
