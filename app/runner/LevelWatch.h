#pragma once

#include <cstdio>
#include <string>

class GameLayer;

// Follows the level being played from frame to frame for the run's summary:
// the frames spent in it, the shots fired (by anyone) and how it stands.
class LevelWatch {
public:
    enum class State { NOT_REACHED, PLAYING, WON, LOST };

    // Call after each frame.
    void afterFrame();
    int frames() const { return frames_; }
    int shots() const { return shots_; }
    static State state();
    static const char* stateName(State state);
    // The summary's closing lines; with `board`, the board's picture too.
    void print(std::FILE* out, bool board) const;

private:
    const GameLayer* layer_ = nullptr;
    int launchesCounted_ = 0;  // of layer_, taken into shots_
    int frames_ = 0;
    int shots_ = 0;
};
