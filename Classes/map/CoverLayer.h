#pragma once

#include "engine/scene/Layer.h"
#include "engine/ui/Widget.h"

// Children of the title layer, by tag (z in brackets where it differs).
constexpr int COVER_LAYER_MAIN_ANIMATION_TAG = 1;  // z 1
constexpr int COVER_LAYER_MASCOT_TAG = 2;          // z 1
constexpr int COVER_LAYER_START_BUTTON_TAG = 3;
constexpr int COVER_LAYER_UI_TAG = 4;
constexpr int COVER_LAYER_HELP_TAG = 5;
constexpr int COVER_LAYER_SLIDING_TAG = 40;
constexpr int COVER_LAYER_EXIT_MENU_TAG = 41;
constexpr int COVER_LAYER_NOTICE_TAG = 42;
constexpr int COVER_LAYER_EXIT_TAG = 43;
constexpr int COVER_LAYER_VERSION_TAG = 44;
constexpr int COVER_LAYER_OFFER_TAG = 45;

// Button tags of the title.
constexpr int COVER_BUTTON_SOUND_TAG = 1;
constexpr int COVER_BUTTON_START_TAG = 3;
constexpr int COVER_BUTTON_HELP_TAG = 4;

// The title screen: animations, the start button (to the world map through
// the loading screen), the sound switch, help and exit, and the start-up
// windows the configuration asked for.
class CoverLayer : public engine::Layer {
public:
    // Autoreleased, or null. shareCover already returns it while it builds.
    static CoverLayer* createCover();
    static CoverLayer* shareCover();
    ~CoverLayer() override;
    bool init() override;

    // The exit decision: an offer first, or leaving at once (exit item, back key).
    void buttonExit();
    // The last step of leaving: the host closes the game, or the exit confirmation.
    void exitGame();

    void onKeyReleased(engine::EventKeyboard::KeyCode code, engine::Event* event) override;

private:
    CoverLayer() = default;

    void setView();
    void addAnimations();
    void openStartUpWindows();
    void starGameButtonIn();
    void updataStarGameButton();
    void mainButtonIn();
    void updataMainButton();
    void addExitItem();
    void touchEvent(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void overScene();
    void setSound();
    void openHelp();
    void addListener();

    // Set once the start button began leaving for the world map.
    bool leaving_ = false;

    static CoverLayer* s_cover;
};
