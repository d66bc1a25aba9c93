#pragma once

#include <string>
#include <vector>

#include "app/runner/AutoPlayer.h"
#include "app/runner/InputSink.h"
#include "app/runner/LevelTrace.h"
#include "app/runner/LevelWatch.h"
#include "engine/base/Ref.h"

namespace engine {
class Node;
}
class GameLayer;

// Plays the game from the title as a person would, by touches only: the
// title's start, the open level's button on the map, the pre-level window
// (its slots when asked, then start), the level with the bot, the won
// window's continue and its prize's close, back to the map; a lost level is
// retried. Every other window on the way is closed (or bought from, when
// asked; more bubbles once a level). Without energy it closes the pre-level
// window and stops on the map, unless it buys. Notes every window that opens
// and every level's result.
class RoadPlayer {
public:
    // Frames between two touches on the windows: time for a window to pop
    // in and wire its buttons, or for a scene to change.
    static constexpr int ACT_FRAMES = 30;
    // Frames a window is left to pop in before its first touch.
    static constexpr int POP_IN_FRAMES = 70;
    // Frames on the map after the last level, for the marker's walk.
    static constexpr int MAP_WALK_FRAMES = 120;

    struct Options {
        int levels = 1;      // stop after this many levels won
        bool slots = false;  // choose every slot of the pre-level window
        bool buy = false;    // buy from the offers instead of closing them
    };

    RoadPlayer(InputSink& input, Options options) : input_(input), options_(options), bot_(input) {}

    // Call before each frame.
    void beforeFrame();
    // Call after each frame.
    void afterFrame(int frame);
    // True once the levels were won or the road cannot go on (why()).
    bool done() const { return done_; }
    const std::string& why() const { return why_; }
    int levelsWon() const { return won_; }

    // "Class z Z tag T" of every window opened, in order.
    const std::vector<std::string>& windows() const { return windows_; }
    // Every level's trace line, in order.
    const std::vector<std::string>& levels() const { return levels_; }
    // The board of the last level played, as its last shot left it: when
    // the goal was met (before the finale), or when it was lost.
    const std::string& lastBoard() const { return lastBoard_; }
    // The road's lines for the summary: how far it got, the windows and the
    // levels, each line indented by two spaces.
    std::string report() const;

private:
    void noteWindows();
    void collectWindows(engine::Node* node, std::vector<engine::Node*>* out) const;
    // The touches for the topmost window; false when it is not one the road
    // knows.
    bool actOn(engine::Node* window);
    bool pressTagged(engine::Node* window, int tag);
    void tapNode(engine::Node* node);
    void stop(const std::string& why);

    InputSink& input_;
    Options options_;
    AutoPlayer bot_;
    LevelWatch watch_;
    LevelTrace trace_;
    const GameLayer* level_ = nullptr;
    bool levelNoted_ = false;
    int wait_ = 0;
    // Windows are known by weak pointers: a window closed and another opened
    // in one frame may share an address.
    engine::WeakPtr<engine::Node> prizeDrawn_;
    engine::WeakPtr<engine::Node> slotsChosenIn_;
    engine::WeakPtr<engine::Node> bubblesBoughtIn_;
    engine::WeakPtr<engine::Node> top_;
    int topFrames_ = 0;
    std::vector<engine::WeakPtr<engine::Node>> open_;
    std::vector<std::string> windows_;
    std::vector<std::string> levels_;
    int won_ = 0;
    int mapFrames_ = 0;
    bool done_ = false;
    std::string why_;
    std::string lastBoard_;
    std::string goalBoard_;
};
