#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>

#include "app/runner/BoardBot.h"
#include "app/runner/HumanAim.h"
#include "app/runner/InputSink.h"

struct BoardCell;

// Plays the open level with BoardBot (or, asked to, like a person through
// HumanAim), one shot at a time: waits until the
// board is ready and has stayed so for a few frames, then touches down,
// moves and lifts at the chosen point on three frames in a row. Swaps the
// launcher first when the next bubble would do much better. Closes a
// tutorial card that waits for the player and follows the spotlight steps
// of the prop tutorials (the prop button, then the cell of the step).
class AutoPlayer {
public:
    // Frames the board must be ready before a shot is chosen.
    static constexpr int SETTLE_FRAMES = 3;
    // How much better the next bubble must be to swap for it.
    static constexpr float SWAP_MARGIN = 100;
    // Frames between two tries at a tutorial card or spotlight step.
    static constexpr int TUTORIAL_RETRY_FRAMES = 30;

    explicit AutoPlayer(InputSink& input) : input_(input) {}

    // From now on the bot plays like a person (HumanAim) with this seed.
    void playLikeHuman(std::uint64_t seed) { human_.emplace(seed); }

    // Call between frames, before each frame.
    void beforeFrame();
    int shotsFired() const { return shots_; }
    int swaps() const { return swaps_; }
    const BoardBot::Choice& lastChoice() const { return choice_; }

    // The HUD button a spotlight step asks for ("" for none) and the board
    // cell a step asks for (false for none).
    static std::string spotlightButton(int teachIndex);
    static bool spotlightCell(int teachIndex, BoardCell* cell);

    // Where to touch for a shot at `angle`: the usual point, or one nearer
    // the launcher on the same aim when a button of the side offer of more
    // bubbles (which stays over the board during play) would take the touch.
    static engine::Vec2 shotTouch(float angle);

private:
    struct Pending {
        InputSink::Touch phase;
        engine::Vec2 point;
        bool endsShot;
    };

    // True while a tutorial card or spotlight step holds play (it may queue
    // touches for it).
    bool handleTutorial();
    void queueShot(engine::Vec2 point);

    InputSink& input_;
    std::deque<Pending> queue_;
    int readyFrames_ = 0;
    int tutorialFrames_ = 0;
    bool swappedThisShot_ = false;
    int shots_ = 0;
    int swaps_ = 0;
    BoardBot::Choice choice_;
    std::optional<HumanAim> human_;
};
