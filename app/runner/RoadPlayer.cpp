#include "app/runner/RoadPlayer.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "app/runner/BoardPicture.h"
#include "app/runner/RunSummary.h"
#include "board/GameLayer.h"
#include "common/PopupLayer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Helper.h"
#include "engine/ui/Widget.h"
#include "level/AddBubbleLayer.h"
#include "level/AddBubbleMenuLayer.h"
#include "level/ChooseLevelLayer.h"
#include "level/GameFailLayer.h"
#include "level/GameWinLayer.h"
#include "level/TeachLayer.h"
#include "map/BigMapLayer.h"
#include "map/CancelLayer.h"
#include "map/CoverLayer.h"
#include "shell/GameData.h"
#include "shop/Buy200Ges.h"
#include "shop/EggLayer.h"
#include "shop/LotteryLayer.h"
#include "shop/OfferWindow.h"
#include "shop/SpreeLayer.h"

namespace {

// The egg's close from a won level, the wheel's two closes.
constexpr int EGG_CLOSE_TAG = 12;
constexpr int WHEEL_CLOSE_TAGS[] = {6, 7};
// The egg's single draw and the wheel's spin.
constexpr int EGG_DRAW_TAG = 3;
constexpr int WHEEL_SPIN_TAG = 1;
// The offers' close and confirm (the tags every offer layout gives them).
constexpr int OFFER_CLOSE_TAG = 2;
constexpr int OFFER_CONFIRM_TAG = 3;
constexpr const char* OUT_OF_ENERGY = "out of energy on the map";
// Layout buttons are named Button_0.. (and the wheel's Buttonb_1).
constexpr int BUTTON_NAMES_MAX = 20;

std::string className(const engine::Node& node) {
    const char* mangled = typeid(node).name();
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    return status == 0 && name ? name.get() : mangled;
}

engine::Vec2 centreOf(engine::Node* node) {
    const engine::Size size = node->getContentSize();
    return node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
}

// Visible all the way up.
bool showing(const engine::Node* node) {
    for (; node; node = node->getParent()) {
        if (!node->isVisible()) return false;
    }
    return true;
}

engine::Node* coverLayerOf(engine::Scene* scene) {
    for (engine::Node* child : scene->getChildren()) {
        if (dynamic_cast<CoverLayer*>(child)) return child;
    }
    return nullptr;
}

}  // namespace

void RoadPlayer::collectWindows(engine::Node* node, std::vector<engine::Node*>* out) const {
    for (engine::Node* child : node->getChildren()) {
        // The bot answers the level's tutorial cards itself.
        if (dynamic_cast<PopupLayer*>(child) && !dynamic_cast<TeachLayer*>(child)) {
            out->push_back(child);
        }
        collectWindows(child, out);
    }
}

void RoadPlayer::noteWindows() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    std::vector<engine::Node*> now;
    if (scene) collectWindows(scene, &now);
    std::vector<engine::WeakPtr<engine::Node>> open;
    for (engine::Node* window : now) {
        bool known = false;
        for (const engine::WeakPtr<engine::Node>& before : open_) {
            known = known || before.get() == window;
        }
        if (!known) {
            windows_.push_back(className(*window) + " z " +
                               std::to_string(window->getLocalZOrder()) + " tag " +
                               std::to_string(window->getTag()));
        }
        open.emplace_back(window);
    }
    open_ = open;
}

void RoadPlayer::tapNode(engine::Node* node) {
    const engine::Vec2 point = centreOf(node);
    input_.touch(InputSink::Touch::DOWN, point);
    input_.touch(InputSink::Touch::UP, point);
}

bool RoadPlayer::pressTagged(engine::Node* window, int tag) {
    for (int i = -1; i < BUTTON_NAMES_MAX; ++i) {
        const std::string name = i < 0 ? "Buttonb_1" : "Button_" + std::to_string(i);
        engine::ui::Widget* button = engine::ui::Helper::seekWidgetByName(window, name);
        if (button && button->getTag() == tag && showing(button)) {
            tapNode(button);
            return true;
        }
    }
    return false;
}

bool RoadPlayer::actOn(engine::Node* window) {
    if (dynamic_cast<ChooseLevelLayer*>(window)) {
        // Its spotlight tutorial lets one button act a step: slot 1, slot 2,
        // slot 3, choose all, start.
        static constexpr int TEACH_TAGS[] = {
            ChooseLevelLayer::BUTTON_SLOT1_TAG, ChooseLevelLayer::BUTTON_SLOT2_TAG,
            ChooseLevelLayer::BUTTON_SLOT3_TAG, ChooseLevelLayer::BUTTON_CHOOSE_ALL_TAG,
            ChooseLevelLayer::BUTTON_START_TAG};
        const int step = GameData::shareGameData()->getTeachIndex();
        if (window->getChildByTag(CHOOSE_LEVEL_LAYER_TEACH_TAG) && step >= 1 && step <= 5) {
            pressTagged(window, TEACH_TAGS[step - 1]);
            return true;
        }
        // Start without energy opens the energy offer: a person without the
        // will to buy closes the window instead, and the map ends the road.
        if (!options_.buy && GameData::shareGameData()->getEnergy() < 1) {
            if (!pressTagged(window, ChooseLevelLayer::BUTTON_CLOSE_TAG)) stop(OUT_OF_ENERGY);
            return true;
        }
        if (options_.slots && slotsChosenIn_.get() != window) {
            slotsChosenIn_ = engine::WeakPtr<engine::Node>(window);
            for (int tag : {ChooseLevelLayer::BUTTON_SLOT1_TAG, ChooseLevelLayer::BUTTON_SLOT2_TAG,
                            ChooseLevelLayer::BUTTON_SLOT3_TAG}) {
                pressTagged(window, tag);
            }
            return true;
        }
        pressTagged(window, ChooseLevelLayer::BUTTON_START_TAG);
        return true;
    }
    if (dynamic_cast<GameWinLayer*>(window)) {
        pressTagged(window, GameWinLayer::BUTTON_CONTINUE_TAG);
        return true;
    }
    if (dynamic_cast<EggLayer*>(window)) {
        // The result panel's take, the close once it shows, else the draw a
        // first win gives (once per window).
        if (engine::Node* result = window->getChildByTag(EggLayer::EGG_LAYER_RESULT_TAG)) {
            if (engine::ui::Widget* take =
                    engine::ui::Helper::seekWidgetByName(result, "Button_0")) {
                tapNode(take);
            }
            return true;
        }
        if (pressTagged(window, EGG_CLOSE_TAG) || prizeDrawn_.get() == window) return true;
        prizeDrawn_ = engine::WeakPtr<engine::Node>(window);
        pressTagged(window, EGG_DRAW_TAG);
        return true;
    }
    if (dynamic_cast<LotteryLayer*>(window)) {
        engine::Node* ui = window->getChildByTag(POPUP_UI_TAG);
        engine::Node* dismiss =
            ui ? ui->getChildByTag(LotteryLayer::LOTTERY_LAYER_DISMISS_TAG) : nullptr;
        if (dismiss && ui->getChildByTag(LotteryLayer::LOTTERY_LAYER_PRIZE_TAG)) {
            tapNode(dismiss);
            return true;
        }
        for (int tag : WHEEL_CLOSE_TAGS) {
            if (pressTagged(window, tag)) return true;
        }
        if (prizeDrawn_.get() != window) {
            prizeDrawn_ = engine::WeakPtr<engine::Node>(window);
            pressTagged(window, WHEEL_SPIN_TAG);
        }
        return true;
    }
    if (dynamic_cast<GameFailLayer*>(window)) {
        // A level starts only with energy, so the retry always has its point.
        pressTagged(window, GameFailLayer::BUTTON_RETRY_TAG);
        return true;
    }
    if (dynamic_cast<AddBubbleLayer*>(window)) {
        // Bubbles are bought once a level: a level they do not save is lost.
        GameLayer* level = GameLayer::shareGameLayer();
        const bool buy = options_.buy && level && bubblesBoughtIn_.get() != level;
        if (buy) bubblesBoughtIn_ = engine::WeakPtr<engine::Node>(level);
        pressTagged(window,
                    buy ? AddBubbleLayer::BUTTON_BUY_TAG : AddBubbleLayer::BUTTON_CLOSE_TAG);
        return true;
    }
    if (dynamic_cast<OfferWindow*>(window)) {
        pressTagged(window, options_.buy ? OFFER_CONFIRM_TAG : OFFER_CLOSE_TAG);
        return true;
    }
    if (dynamic_cast<Buy200Ges*>(window)) {
        pressTagged(window,
                    options_.buy ? Buy200Ges::BUTTON_CONFIRM_TAG : Buy200Ges::BUTTON_CLOSE_TAG);
        return true;
    }
    if (dynamic_cast<SpreeLayer*>(window)) {
        pressTagged(window,
                    options_.buy ? SpreeLayer::BUTTON_CONFIRM_TAG : SpreeLayer::BUTTON_CLOSE_TAG);
        return true;
    }
    return false;
}

void RoadPlayer::stop(const std::string& why) {
    done_ = true;
    why_ = why;
}

void RoadPlayer::beforeFrame() {
    if (done_) return;
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene || scene->asTransition()) return;
    std::vector<engine::Node*> windows;
    collectWindows(scene, &windows);
    // The map's back bar stays up under everything, and play goes on under
    // the side offer of a few more bubbles: nothing to answer.
    std::erase_if(windows, [](engine::Node* window) {
        return dynamic_cast<CancelLayer*>(window) || dynamic_cast<AddBubbleMenuLayer*>(window);
    });
    if (windows.empty() && GameLayer::shareGameLayer()) {
        bot_.beforeFrame();
        return;
    }
    // A window is answered once it has popped in and wired its buttons.
    engine::Node* top = windows.empty() ? nullptr : windows.back();
    if (top != top_.get()) {
        top_ = engine::WeakPtr<engine::Node>(top);
        topFrames_ = 0;
    }
    if (top && ++topFrames_ < POP_IN_FRAMES) return;
    const std::string where = RunSummary::sceneName();
    if (won_ >= options_.levels && where == "world map") {
        // The last level's way back ends on the map, once the marker has
        // walked (and the next level's window offers itself).
        if (dynamic_cast<ChooseLevelLayer*>(top) || ++mapFrames_ >= MAP_WALK_FRAMES) {
            stop(std::to_string(won_) + " levels won");
            return;
        }
        if (!top) return;
    }
    if (wait_ > 0) {
        --wait_;
        return;
    }
    wait_ = ACT_FRAMES;
    if (!windows.empty()) {
        if (!actOn(windows.back())) {
            stop("no way known past the window " + className(*windows.back()));
        }
        return;
    }
    if (where == "title") {
        if (engine::Node* title = coverLayerOf(scene)) {
            if (engine::Node* start = title->getChildByTag(COVER_LAYER_START_BUTTON_TAG)) {
                tapNode(start);
            }
        }
    } else if (where == "world map") {
        BigMapLayer* map = BigMapLayer::shareBigMap();
        GameData* data = GameData::shareGameData();
        if (data->getEnergy() < 1) {
            stop(OUT_OF_ENERGY);
            return;
        }
        engine::Node* ui = map ? map->getChildByTag(BIG_MAP_LAYER_UI_TAG) : nullptr;
        engine::ui::Widget* button = ui ? engine::ui::Helper::seekWidgetByName(
                                              ui, "Button_" + std::to_string(data->getOpenStage()))
                                        : nullptr;
        if (button) tapNode(button);
    }
}

void RoadPlayer::afterFrame(int frame) {
    (void)frame;
    noteWindows();
    GameLayer* layer = GameLayer::shareGameLayer();
    // A level left is forgotten at once: the next one may reuse its address.
    if (!layer) level_ = nullptr;
    if (layer && layer != level_) {
        level_ = layer;
        levelNoted_ = false;
        watch_ = LevelWatch();
        trace_ = LevelTrace();
        goalBoard_.clear();
    }
    if (!layer || levelNoted_) return;
    watch_.afterFrame();
    const LevelWatch::State state = LevelWatch::state();
    // The finale of a win clears the board: keep it as the last shot left it.
    if (state == LevelWatch::State::GOAL_MET && goalBoard_.empty()) {
        goalBoard_ = BoardPicture::draw(*layer);
    }
    // The out-of-bubbles window alone decides nothing here: the road may buy
    // the bubbles and play on. Lost is the lost window.
    const bool decided = state == LevelWatch::State::WON ||
                         (state == LevelWatch::State::LOST && GameFailLayer::shareGameFailLayer());
    trace_.afterFrame(decided ? LevelWatch::stateName(state) : nullptr, watch_.shots(),
                      watch_.frames());
    if (!decided) return;
    levelNoted_ = true;
    levels_.push_back(trace_.line());
    lastBoard_ = goalBoard_.empty() ? BoardPicture::draw(*layer) : goalBoard_;
    if (state == LevelWatch::State::WON) ++won_;
}

std::string RoadPlayer::report() const {
    std::string text = "  road: " + std::to_string(won_) + " of " +
                       std::to_string(options_.levels) + " levels won; " +
                       (done_ ? "stopped: " + why_ : std::string("stopped: the frames ran out")) +
                       "\n";
    text += "  windows opened: " + std::to_string(windows_.size()) + "\n";
    for (const std::string& window : windows_) text += "    " + window + "\n";
    text += "  levels played: " + std::to_string(levels_.size()) + "\n";
    for (const std::string& level : levels_) text += "    " + level + "\n";
    return text;
}
