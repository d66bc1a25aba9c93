/*
 * Runs the end of a won level, from the window's opening to the fade to the world map. Opening it
 * sends the web reports and starts a per-frame update that launches fireworks, while the stars and
 * scores are filled in through their own setters. The ranking answer enters through onePassView,
 * which picks one panel and slides it in. Continue goes through onePass to a wheel or an egg, and
 * continueGame then advances the stage and leaves. The path is decided in beforeView, before the
 * level is marked as passed, and later steps rely on that stored choice.
 */
#include "level/GameWinLayer.h"

#include <cstdio>
#include <string>

#include "common/PopupShape.h"
#include "common/SceneManager.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureAnimation.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextAtlas.h"
#include "shell/CommonUseAction.h"
#include "shell/GameConstants.h"
#include "shell/GameData.h"
#include "shell/Music.h"
#include "shell/Tool.h"
#include "shop/EggLayer.h"
#include "shop/LotteryLayer.h"

// Global rather than per window, so the value outlives the window; setStarNum resets it before
// each new run of stars.
int m_star_count = 0;

namespace {

constexpr const char* kOwner = "GameWinLayer";
constexpr const char* kStarKey = "GameWinLayer::showStar";
constexpr const char* kUpdateKey = "GameWinLayer::gameWinUpdate";
constexpr const char* kNoLayoutKey = "GameWinLayer::onePass";
constexpr float kDimmerFadeSeconds = 0.4f;
constexpr float kStarStartScale = 10;
constexpr float kStarScaleSeconds = 0.6f;
constexpr int kFirstStarSound = 42;
// Upper limit for showStar: a larger n in setStarNum only adds ticks that return early.
constexpr int kStarsShown = 3;
// Stage numbers counted from 1, compared with gameStage itself and not with the zero-based
// levelIndex.
constexpr int kLotteryLevels[] = {5, 10, 15, 20, 30, 40, 50};

}  // namespace

GameWinLayer* GameWinLayer::s_instance = nullptr;

GameWinLayer* GameWinLayer::createGameWin() { return createWindow(s_instance); }

bool GameWinLayer::init() {
    // Nothing is sent or scheduled when the base window fails to build.
    if (!PopupLayer::init()) return false;
    gamewin_paihang_commitData();
    gamewin_serves_commitData();
    loadRes();
    frameCount_ = 0;
    schedule([this](float dt) { gameWinUpdate(dt); }, kUpdateKey);
    return true;
}

GameWinLayer::~GameWinLayer() { fireworks_.clear(); }

// The prize path and the first clear are fixed now, so a continue pressed
// before the ranking answer (which may take a minute) finds them set.
void GameWinLayer::beforeView() {
    isPaihangReady = false;
    GameData* data = GameData::shareGameData();
    int index = levelIndex();
    // Must be read before setMapLvPass below, otherwise a first clear would look like a replay.
    // For stage 5 on a first clear, the index is 4, getPassType gives 1 and the mode becomes
    // PASS_MODE_FIRST_LOTTERY.
    firstClear_ = !data->getMapLvPass(index);
    if (firstClear_) {
        passMode = getPassType() == 1 ? PASS_MODE_FIRST_LOTTERY : PASS_MODE_FIRST_EGG;
        data->setMapLvPass(index, true);
    } else {
        passMode = PASS_MODE_REPLAY;
    }
}

void GameWinLayer::setView() {
    if (!addStandardView(LAYOUT_FILE, kDimmerFadeSeconds)) {
        // No continue button: the prize (or the map) follows at once.
        beginFinalStep();
        // Deferred to a later tick, so the prize is not added, nor the map entered, from inside
        // setView.
        scheduleOnce([this](float) { onePass(); }, 0, kNoLayoutKey);
        return;
    }
    // The stars and the ranking panels start hidden; showStar and slidePanelIn reveal them later.
    // A widget missing from the layout is skipped.
    for (const char* name :
         {"Image_12", "Image_13", "Image_14", "Panel_1", "Image_16", "Image_17"}) {
        if (engine::ui::Widget* widget = findWidget(name)) widget->setVisible(false);
    }
    uiIn();
}

void GameWinLayer::uiIn() {
    engine::ui::Widget* ui = getUI();
    if (!ui) return;
    CommonUseAction::windowTrembleAction(ui, CommonUseAction::Callback());
    trembleOnce({"Button_1"});
    // Wired right away, so continue does not depend on the ranking answer.
    buttonShow();
}

void GameWinLayer::buttonShow() { wireButton("Button_1"); }

void GameWinLayer::onButton(engine::ui::Widget* button) {
    // The tag is tested first, so another button cannot use up the final step. A refused
    // beginFinalStep makes a repeated press do nothing.
    if (button->getTag() != BUTTON_CONTINUE_TAG || !beginFinalStep()) return;
    stopFireworks();
    CommonUseAction::buttonTrembleAction(button, this, &GameWinLayer::onePass);
}

void GameWinLayer::onePass() {
    engine::log("GameWinLayer::onePass passMode = %d", passMode);
    switch (passMode) {
    case PASS_MODE_FIRST_LOTTERY:
        winLottery(true);
        break;
    case PASS_MODE_FIRST_EGG:
        winEgg(true);
        break;
    // A replay looks up the prize type again, because PASS_MODE_REPLAY does not record it, and the
    // prize is not free.
    default:
        if (getPassType() == 1) {
            winLottery(false);
        } else {
            winEgg(false);
        }
        break;
    }
}

void GameWinLayer::winLottery(bool free) {
    // A wheel already attached under this tag means the step has run, so a second one is not
    // stacked on it.
    if (getChildByTag(GAME_WIN_LAYER_LOTTERY_TAG)) return;
    GameData::shareGameData()->setInterLotterylayerType(LOTTERY_FROM_WIN);
    engine::Node* wheel = createPrizeWheel(free);
    if (!wheel) {
        // With no prize window there is nobody to call continueGame on closing, so it is called
        // here to keep the player from being stuck.
        continueGame();
        return;
    }
    addChild(wheel, GAME_WIN_LAYER_LOTTERY_TAG, GAME_WIN_LAYER_LOTTERY_TAG);
    if (engine::ui::Widget* ui = getUI()) ui->setVisible(false);
}

void GameWinLayer::winEgg(bool free) {
    if (getChildByTag(GAME_WIN_LAYER_EGG_TAG)) return;
    GameData::shareGameData()->setInterEgglayerType(EGG_FROM_WIN);
    engine::Node* egg = createPrizeEgg(free);
    if (!egg) {
        continueGame();
        return;
    }
    // The constant serves as both draw order and tag. At 5 the egg lies above fireworks still
    // playing at FIREWORK_Z, which is 3.
    addChild(egg, GAME_WIN_LAYER_EGG_TAG, GAME_WIN_LAYER_EGG_TAG);
    if (engine::ui::Widget* ui = getUI()) ui->setVisible(false);
}

engine::Node* GameWinLayer::createPrizeWheel(bool free) {
    return LotteryLayer::createLottery(free, true);
}

engine::Node* GameWinLayer::createPrizeEgg(bool free) { return EggLayer::createEgg(free, true); }

void GameWinLayer::continueGame() {
    // A second call would advance the stage twice, so the first one latches left_.
    if (left_) return;
    left_ = true;
    // Keeps the window alive until the function returns, since removeWindow may drop the last
    // other reference.
    engine::RefPtr<GameWinLayer> self(this);
    removeWindow();
    GameData* data = GameData::shareGameData();
    int game = data->getGameStage();
    int open = data->getOpenStage();
    engine::log("GameWinLayer: gameStage=%d openStage=%d", game, open);
    // Only winning the highest open level opens another. With game 7 and open 7, both become 8 and
    // the pass flag is true; replaying 3 with 7 open leaves 7, clears the flag and moves the stage
    // to 4. At MAP_LV_MAX neither number grows.
    if (game == open) {
        if (open <= MAP_LV_MAX - 1) {
            data->setOpenStage(open + 1);
            data->setIsPassStage(true);
        } else {
            data->setIsPassStage(false);
        }
    } else {
        data->setIsPassStage(false);
    }
    if (game <= MAP_LV_MAX - 1) data->setGameStage(game + 1);
    engine::Director::getInstance()->setDepthTest(true);
    SceneManager::shareSceneManager()->fadeToScene(SCENE_ID_BIGMAP, MAP_FADE_SECONDS,
                                                   "GameWinLayer");
}

void GameWinLayer::loadRes() {
    engine::ArmatureDataManager::getInstance()->addArmatureFileInfo(FIREWORK_FILE);
}

void GameWinLayer::gameWinUpdate(float) {
    ++frameCount_;
    if (frameCount_ % FIREWORK_EVERY_FRAMES != 0) return;
    // A full list skips this turn, and the next try comes FIREWORK_EVERY_FRAMES later: if frame
    // 100 is skipped, frame 120 is next.
    if (static_cast<int>(fireworks_.size()) >= FIREWORKS_MAX) return;
    engine::Armature* firework = engine::Armature::create("yellow");
    if (!firework) return;
    firework->getAnimation()->play("yellow");
    firework->getAnimation()->setMovementEventCallFunc(
        [this](engine::Armature* armature, engine::MovementEventType type, const std::string&) {
            yanhuaActionBack(armature, type);
        });
    engine::Size size = engine::Director::getInstance()->getVisibleSize();
    int w = static_cast<int>(size.width);
    int h = static_cast<int>(size.height);
    // Keeps a margin of 100 and stays in the upper half. For a visible size of 960 by 640, x is
    // drawn from 100 to 860 and y from 420 to 540.
    firework->setPosition(engine::Vec2(static_cast<float>(Tool::random(100, w - 100)),
                                       static_cast<float>(Tool::random(h / 2 + 100, h - 100))));
    firework->setScale(FIREWORK_SCALE);
    addChild(firework, FIREWORK_Z);
    fireworks_.emplace_back(firework);
}

void GameWinLayer::yanhuaActionBack(engine::Armature* armature, engine::MovementEventType type) {
    if (type != engine::MovementEventType::COMPLETE || !armature) return;
    // Erasing from the list and leaving the parent may release the last references, so this one
    // keeps the armature valid through the calls below. After stopFireworks the list is empty, yet
    // the armature is still removed from the window.
    engine::RefPtr<engine::Armature> keep(armature);
    for (auto it = fireworks_.begin(); it != fireworks_.end(); ++it) {
        if (it->get() == armature) {
            fireworks_.erase(it);
            break;
        }
    }
    armature->getAnimation()->stop();
    armature->removeFromParent();
}

void GameWinLayer::stopFireworks() {
    // The fireworks on screen play to their end and remove themselves.
    fireworks_.clear();
    // Without this, the emptied list would count as free room and new fireworks would start.
    unschedule(kUpdateKey);
}

void GameWinLayer::setStarNum(int n) {
    m_star_count = 0;
    unschedule(kStarKey);
    // Also protects the cast below: n = 0 would turn -1 into a huge repeat count.
    if (n <= 0) return;
    // The repeat count excludes the first run, so three stars pass 2.
    schedule([this](float dt) { showStar(dt); }, STAR_INTERVAL, static_cast<unsigned int>(n - 1), 0,
             kStarKey);
}

void GameWinLayer::showStar(float) {
    engine::ui::Widget* ui = getUI();
    if (!ui || m_star_count >= kStarsShown) return;
    // The count selects both image and sound: 0 gives Image_12 with sound 42, 2 gives Image_14
    // with sound 44.
    std::string name = "Image_" + std::to_string(m_star_count + 12);
    if (engine::ui::Widget* star = PopupShape::find(ui, name, kOwner)) {
        CommonUseAction::buttonTrembleAction(star, CommonUseAction::Callback());
        star->setVisible(true);
        star->setScale(kStarStartScale);
        star->runAction(engine::ScaleTo::create(kStarScaleSeconds, 1));
    }
    // Advances even if the image was not found, so later stars keep their own image and sound. The
    // sound line subtracts 1 because of this increment.
    ++m_star_count;
    engine::log("m_star_count = %d", m_star_count);
    Music::sharedMusic()->soundPlay(kFirstStarSound + m_star_count - 1, false);
}

void GameWinLayer::setNumber(const char* name, int value) {
    engine::ui::Widget* ui = getUI();
    if (!ui) return;
    auto* label = PopupShape::findAs<engine::ui::TextAtlas>(ui, name, kOwner);
    if (!label) return;
    // Sixteen bytes hold any 32-bit int: the longest, -2147483648, needs 12 with its terminator.
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    label->setString(text);
}

void GameWinLayer::setResult(int score) { setNumber("AtlasLabel_0", score); }

void GameWinLayer::setBestsResult(int best) { setNumber("AtlasLabel_1", best); }

int GameWinLayer::getPassType() {
    int stage = GameData::shareGameData()->getGameStage();
    for (int level : kLotteryLevels) {
        if (stage == level) return 1;
    }
    return 0;
}

// Turns the stage into a zero-based index and clamps it: stage 1 gives 0, stage 0 also gives 0,
// and anything above MAP_LV_MAX gives the last index.
int GameWinLayer::levelIndex() {
    int index = GameData::shareGameData()->getGameStage() - 1;
    if (index < 0) return 0;
    if (index >= MAP_LV_MAX) {
        engine::log("GameWinLayer: gameStage %d is past the last level", index + 1);
        return MAP_LV_MAX - 1;
    }
    return index;
}

void GameWinLayer::onePassView() {
    engine::ui::Widget* ui = getUI();
    if (!ui) return;
    GameData* data = GameData::shareGameData();
    const PaihangInfo& info = data->getPaihangInfo();
    setNumber("AtlasLabel_2", info.my.rank);
    setNumber("AtlasLabel_3", info.nextAdd);
    setNumber("AtlasLabel_4", info.nextOver);

    // Without ranking data Image_17 is shown. With data, rank 1 on a first clear shows Image_16,
    // while rank 5, or rank 1 on a replay, shows Panel_1.
    const char* panel = isPaihangReady ? "Panel_1" : "Image_17";
    if (firstClear_) {
        if (isPaihangReady && info.my.rank == 1) panel = "Image_16";
    } else {
        buttonShow();
    }
    slidePanelIn(PopupShape::find(ui, panel, kOwner));
}

void GameWinLayer::slidePanelIn(engine::ui::Widget* panel) {
    if (!panel) return;
    panel->setVisible(true);
    // Read before the shift, because this resting position is where the slide must end.
    engine::Vec2 place = panel->getPosition();
    panel->setPosition(engine::Vec2(place.x + PANEL_SLIDE_DISTANCE, place.y));
    // The callback fires 2.4 seconds later, after slide and wait, so it checks that the window
    // still exists.
    engine::WeakPtr<GameWinLayer> weak(this);
    panel->runAction(engine::Sequence::create(engine::MoveTo::create(PANEL_SLIDE_SECONDS, place),
                                              engine::DelayTime::create(PANEL_WAIT_SECONDS),
                                              engine::CallFunc::create([weak] {
                                                  if (GameWinLayer* window = weak.get())
                                                      window->buttonShow();
                                              })));
}
