/*
 * Adds up frames and launches while a level layer is running, and works out the level's standing
 * afresh from the layer, the game data and the open windows whenever it is asked. The standing is
 * not stored, so it can be read without a prior afterFrame, while the shot and frame totals depend
 * on that call coming once a frame. The printed summary joins both.
 */
#include "app/runner/LevelWatch.h"

#include "app/runner/BoardPicture.h"
#include "board/GameLayer.h"
#include "level/AddBubbleLayer.h"
#include "level/GameFailLayer.h"
#include "level/GameWinLayer.h"
#include "shell/GameConstants.h"
#include "shell/GameData.h"

namespace {

const char* modeName(int mode) {
    if (mode == GAME_MODE_STAR) return "star";
    if (mode == GAME_MODE_PET) return "pet";
    return "wheel";
}

}  // namespace

void LevelWatch::afterFrame() {
    GameLayer* layer = GameLayer::shareGameLayer();
    if (!layer || !layer->isRunning()) return;
    if (layer != layer_) {
        layer_ = layer;
        // The new layer's launches are counted from 0, while the shot and frame totals run on
        // across layers.
        launchesCounted_ = 0;
    }
    ++frames_;
    // Launches, not bubbles seen in flight: a shot may land in its first frame.
    shots_ += layer->m_shotsLaunched - launchesCounted_;
    // Remembering the counter makes the next frame add only the difference: from 4 to 6 adds two
    // shots.
    launchesCounted_ = layer->m_shotsLaunched;
}

bool LevelWatch::recordsStored(int level) {
    if (level < 1 || level > MAP_LV_MAX) return false;
    GameData* data = GameData::shareGameData();
    const int score = data->getGameScore();
    // At least, not equal: an earlier, better record also passes. A score of 0 never does, since a
    // blank record would match it.
    return score > 0 && data->getMapLvRecord(level - 1) >= score &&
           data->getMapLvStarNum(level - 1) >= data->getXingNum();
}

LevelWatch::State LevelWatch::state() {
    GameLayer* layer = GameLayer::shareGameLayer();
    if (!layer) return State::NOT_REACHED;
    GameData* data = GameData::shareGameData();
    // Tested before the goal, which may still be reached once the won window is open and would
    // hide the win. Until the records are stored, the checks below decide.
    if (GameWinLayer::shareGameWinLayer() && recordsStored(layer->getStageNum())) {
        return State::WON;
    }
    // The goal count itself: the board's own goal test acts as it tests.
    const int goal = data->getStageGoal();
    // Without the test for a positive goal, a goal of 0 would count as met with nothing collected.
    if (goal > 0 && static_cast<int>(layer->getXingxingArray().size()) >= goal) {
        return State::GOAL_MET;
    }
    // Lost means the lost window or its add-bubbles offer: a board out of
    // shots may still be settling into a win.
    if (GameFailLayer::shareGameFailLayer() || AddBubbleLayer::shareAddBubbleLayer()) {
        return State::LOST;
    }
    return State::PLAYING;
}

const char* LevelWatch::stateName(State state) {
    switch (state) {
    case State::NOT_REACHED:
        return "not reached";
    case State::PLAYING:
        return "still playing";
    case State::GOAL_MET:
        return "goal met";
    case State::WON:
        return "won";
    case State::LOST:
        return "lost";
    }
    return "?";
}

void LevelWatch::print(std::FILE* out, bool board) const {
    GameLayer* layer = GameLayer::shareGameLayer();
    GameData* data = GameData::shareGameData();
    if (board && layer) {
        std::fprintf(out, "  board:\n");
        BoardPicture::print(out, BoardPicture::draw(*layer));
    }
    // The lines below read the stage number and collected count from the layer, so they need one.
    if (!layer) {
        std::fprintf(out, "  level: not reached\n");
        return;
    }
    std::fprintf(out,
                 "  level %d (%s mode): %s, score %d, stars %d, goal %zu/%d, bubbles left %d, "
                 "shots %d, frames %d\n",
                 layer->getStageNum(), modeName(data->getGameMode()), stateName(state()),
                 data->getGameScore(), data->getXingNum(), layer->getXingxingArray().size(),
                 data->getStageGoal(), data->getReadyPaopaoNum(), shots_, frames_);
}
