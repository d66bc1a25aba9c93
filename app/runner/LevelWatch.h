#pragma once

#include <cstdio>
#include <string>

class GameLayer;

// Follows the level being played from frame to frame for the run's summary:
// the frames spent in it, the shots fired (by anyone) and how it stands.
class LevelWatch {
public:
    // WON: the won window is open and the level's stars and best score are
    // stored; GOAL_MET: the goal count is reached but the level has not got
    // there yet (its end bonus and finale still run).
    enum class State { NOT_REACHED, PLAYING, GOAL_MET, WON, LOST };

    // Call after each frame.
    void afterFrame();
    int frames() const { return frames_; }
    int shots() const { return shots_; }
    static State state();
    // Whether the level's best score and stars hold the score and stars
    // just played.
    static bool recordsStored(int level);
    static const char* stateName(State state);
    // The summary's closing lines; with `board`, the board's picture too.
    void print(std::FILE* out, bool board) const;

private:
    const GameLayer* layer_ = nullptr;
    int launchesCounted_ = 0;  // of layer_, taken into shots_
    int frames_ = 0;
    int shots_ = 0;
};
