#include "level/GameWinLayer.h"

#include <cstdio>
#include <string>

#include "common/PopupShape.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextAtlas.h"
#include "shell/CommonUseAction.h"
#include "shell/GameConstants.h"
#include "shell/GameData.h"
#include "shell/Music.h"

int m_star_count = 0;

namespace {

constexpr const char* kOwner = "GameWinLayer";
constexpr const char* kStarKey = "GameWinLayer::showStar";
constexpr float kDimmerFadeSeconds = 0.4f;
constexpr float kStarStartScale = 10;
constexpr float kStarScaleSeconds = 0.6f;
constexpr int kFirstStarSound = 42;
constexpr int kStarsShown = 3;
constexpr int kLotteryLevels[] = {5, 10, 15, 20, 30, 40, 50};

}  // namespace

GameWinLayer* GameWinLayer::s_instance = nullptr;

GameWinLayer* GameWinLayer::createGameWin() { return createWindow(s_instance); }

bool GameWinLayer::init() {
    if (!PopupLayer::init()) return false;
    gamewin_paihang_commitData();
    gamewin_serves_commitData();
    return true;
}

void GameWinLayer::beforeView() {
    isPaihangReady = false;
    GameData* data = GameData::shareGameData();
    if (data->getGameStage() == data->getOpenStage()) data->setIsPassStage(true);
}

void GameWinLayer::setView() {
    if (addStandardView(LAYOUT_FILE, kDimmerFadeSeconds)) {
        for (const char* name :
             {"Image_12", "Image_13", "Image_14", "Panel_1", "Image_16", "Image_17"}) {
            if (engine::ui::Widget* widget = findWidget(name)) widget->setVisible(false);
        }
    }
    uiIn();
}

void GameWinLayer::uiIn() {
    engine::ui::Widget* ui = getUI();
    if (!ui) return;
    CommonUseAction::windowTrembleAction(ui, CommonUseAction::Callback());
    trembleOnce({"Button_1"});
    buttonShow();
}

void GameWinLayer::buttonShow() { wireButton("Button_1"); }

void GameWinLayer::onButton(engine::ui::Widget* button) {
    if (button->getTag() != BUTTON_CONTINUE_TAG || !beginFinalStep()) return;
    CommonUseAction::buttonTrembleAction(button, this, &GameWinLayer::onePass);
}

void GameWinLayer::onePass() {
    // The prize wheel and the prize egg open from here once they exist.
    engine::log("GameWinLayer::onePass passMode = %d", passMode);
}

void GameWinLayer::setStarNum(int n) {
    m_star_count = 0;
    unschedule(kStarKey);
    if (n <= 0) return;
    schedule([this](float dt) { showStar(dt); }, STAR_INTERVAL, static_cast<unsigned int>(n - 1), 0,
             kStarKey);
}

void GameWinLayer::showStar(float) {
    engine::ui::Widget* ui = getUI();
    if (!ui || m_star_count >= kStarsShown) return;
    std::string name = "Image_" + std::to_string(m_star_count + 12);
    if (engine::ui::Widget* star = PopupShape::find(ui, name, kOwner)) {
        CommonUseAction::buttonTrembleAction(star, CommonUseAction::Callback());
        star->setVisible(true);
        star->setScale(kStarStartScale);
        star->runAction(engine::ScaleTo::create(kStarScaleSeconds, 1));
    }
    ++m_star_count;
    engine::log("m_star_count = %d", m_star_count);
    Music::sharedMusic()->soundPlay(kFirstStarSound + m_star_count - 1, false);
}

void GameWinLayer::setNumber(const char* name, int value) {
    engine::ui::Widget* ui = getUI();
    if (!ui) return;
    auto* label = PopupShape::findAs<engine::ui::TextAtlas>(ui, name, kOwner);
    if (!label) return;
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

    int index = levelIndex();
    const char* panel = isPaihangReady ? "Panel_1" : "Image_17";
    if (!data->getMapLvPass(index)) {
        passMode = getPassType() == 1 ? PASS_MODE_FIRST_LOTTERY : PASS_MODE_FIRST_EGG;
        if (isPaihangReady && info.my.rank == 1) panel = "Image_16";
        slidePanelIn(PopupShape::find(ui, panel, kOwner));
        data->setMapLvPass(index, true);
    } else {
        buttonShow();
        passMode = PASS_MODE_REPLAY;
        slidePanelIn(PopupShape::find(ui, panel, kOwner));
    }
}

void GameWinLayer::slidePanelIn(engine::ui::Widget* panel) {
    if (!panel) return;
    panel->setVisible(true);
    engine::Vec2 place = panel->getPosition();
    panel->setPosition(engine::Vec2(place.x + PANEL_SLIDE_DISTANCE, place.y));
    engine::WeakPtr<GameWinLayer> weak(this);
    panel->runAction(engine::Sequence::create(engine::MoveTo::create(PANEL_SLIDE_SECONDS, place),
                                              engine::DelayTime::create(PANEL_WAIT_SECONDS),
                                              engine::CallFunc::create([weak] {
                                                  if (GameWinLayer* window = weak.get())
                                                      window->buttonShow();
                                              })));
}
