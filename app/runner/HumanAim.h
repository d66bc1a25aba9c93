#pragma once

#include <cstdint>

#include "app/runner/BoardBot.h"
#include "app/runner/SplitMix.h"

class GameLayer;

// What makes the bot play like a person on top of BoardBot's judgement: it
// takes one of the few best shots rather than always the best (a seeded
// preference), its hand is off by a seeded error of about 1.5 degrees, it
// rarely swaps, and it saves a prop bubble in the next spot for a shot
// worth a row. The same seed plays the same game.
class HumanAim {
public:
    // The best shots it picks among and how often it takes each, in percent.
    static constexpr int CANDIDATES = 3;
    static constexpr int PREFERENCE[CANDIDATES] = {60, 25, 15};
    // A shot it would pick only by mistake: far worse than the best.
    static constexpr float BLUNDER_MARGIN = 150;
    // The spread of its aim (standard deviation, degrees).
    static constexpr float AIM_ERROR_DEGREES = 1.5f;
    // How often it swaps when swapping would clearly pay.
    static constexpr int SWAP_PERCENT = 30;
    // Bubbles a prop bubble must take off the board to be worth a swap: a row.
    static constexpr int PROP_WORTH = 10;

    explicit HumanAim(std::uint64_t seed) : draws_(seed ^ SEED_SALT) {}

    // The shot it takes with `type` in the launcher; `found` is false when no
    // shot reaches anything.
    BoardBot::Choice pick(GameLayer& layer, Paopao_Type type);
    // Whether it swaps `mine` (the launcher's best) for `next` (the next
    // bubble's best, of type `nextType`).
    bool swaps(const BoardBot::Choice& mine, const BoardBot::Choice& next, Paopao_Type nextType,
               float margin);

    // The index among `count` ranked shots that a draw `percent` (0..99)
    // picks, after dropping shots that score far below the best.
    static int preferred(const std::vector<BoardBot::Choice>& ranked, int percent);
    // An aim angle off `angle` by `error` degrees, kept valid.
    static float offAim(float angle, float error);

private:
    static constexpr std::uint64_t SEED_SALT = 0x68756d616eULL;
    // A normal draw with the aim's spread.
    float aimError();

    SplitMix draws_;
};
