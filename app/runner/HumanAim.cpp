/*
 * Makes BoardBot's ranking imperfect: a weighted draw may take a lower choice, and a random error
 * shifts the angle. The draws come from one generator, so their order affects all later results.
 */
#include "app/runner/HumanAim.h"

#include <algorithm>
#include <cmath>
#include <numbers>

BoardBot::Choice HumanAim::pick(GameLayer& layer, Paopao_Type type) {
    const std::vector<BoardBot::Choice> ranked = BoardBot::rank(layer, type);
    if (ranked.empty()) return BoardBot::Choice();
    // A prop bubble is plain to see: it goes where it does the most.
    const bool prop = type == Paopao_Caihong || type == Paopao_Huoyan;
    BoardBot::Choice choice = ranked[prop ? 0 : preferred(ranked, draws_.below(100))];
    // Only angle and touch change; score and landing still describe the shot as ranked.
    choice.angle = offAim(choice.angle, aimError());
    choice.touch = ShotPredictor::touchPointForAngle(choice.angle);
    return choice;
}

bool HumanAim::swaps(const BoardBot::Choice& mine, const BoardBot::Choice& next,
                     Paopao_Type nextType, float margin) {
    if (!next.found) return false;
    // A prop is judged by the bubbles it clears, with no chance draw.
    if (nextType == Paopao_Caihong || nextType == Paopao_Huoyan) {
        return next.burst + next.dropped >= PROP_WORTH;
    }
    if (mine.found && next.score <= mine.score + margin) return false;
    return draws_.chance(SWAP_PERCENT);
}

int HumanAim::preferred(const std::vector<BoardBot::Choice>& ranked, int percent) {
    int count = 0;
    int total = 0;
    while (count < CANDIDATES && count < static_cast<int>(ranked.size()) &&
           ranked[count].score >= ranked[0].score - BLUNDER_MARGIN) {
        total += PREFERENCE[count];
        ++count;
    }
    // Scales the draw to the weights in play. With weights 60 and 30, 70 percent of 90 is 63,
    // which passes 60 and picks index 1.
    int draw = percent * total / 100;
    for (int i = 0; i < count; ++i) {
        if (draw < PREFERENCE[i]) return i;
        draw -= PREFERENCE[i];
    }
    return 0;
}

float HumanAim::offAim(float angle, float error) {
    return std::clamp(angle + error, BoardBot::ANGLE_FIRST, BoardBot::ANGLE_LAST);
}

float HumanAim::aimError() {
    // Box-Muller transform; subtracting from 1 turns a draw of 0 into 1, keeping the logarithm
    // finite.
    const double u = 1.0 - draws_.unit();
    const double v = draws_.unit();
    const double normal = std::sqrt(-2.0 * std::log(u)) * std::cos(2.0 * std::numbers::pi * v);
    return static_cast<float>(normal * AIM_ERROR_DEGREES);
}
