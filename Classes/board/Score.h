#pragma once

#include "engine/scene/Sprite.h"

namespace engine {
class LabelAtlas;
}

// A number of points that rises from where they were won and flags itself
// done, so the level's per-frame check can take it away (m_isFlyBack).
class Score : public engine::Sprite {
public:
    static constexpr const char* DIGITS_PICTURE = "ui_score06.png";
    static constexpr float RISE_SECONDS = 0.7f;
    static constexpr float RISE_HEIGHT = 50;
    static constexpr float START_SCALE = 0.1f;

    // Autoreleased, with no picture of its own; null when the sprite cannot be set up.
    static Score* create();

    // Shows n and starts the rise: 0.7 s up 50 points while the number grows
    // from a tenth to 0.7, pulses to 0.85 and settles at 0.7.
    void addScoreFly(int n);
    // End of the rise.
    void addScoreFly_back();

    // The rise is over: the label may go.
    bool getIsFlyBack() const { return m_isFlyBack; }
    // The number's label; null before addScoreFly or when its digits are missing.
    engine::LabelAtlas* getScoreNumber() const { return m_scoreNumber; }

    bool m_isFlyBack = false;
    engine::LabelAtlas* m_scoreNumber = nullptr;

private:
    Score() = default;
};
