#pragma once

#include "common/PopupLayer.h"
#include "engine/armature/MovementEventType.h"

namespace engine {
class Armature;
}

// Children of the pre-level window, by tag (z in brackets).
constexpr int CHOOSE_LEVEL_LAYER_SPREE_TAG = 3;    // z 101
constexpr int CHOOSE_LEVEL_LAYER_HEART_TAG = 4;    // z 4
constexpr int CHOOSE_LEVEL_LAYER_ENERGY_TAG = 5;   // z 5
constexpr int CHOOSE_LEVEL_LAYER_TEACH_TAG = 200;  // z 4
// Children of the tutorial overlay.
constexpr int CHOOSE_LEVEL_LAYER_TEACH_MASK_TAG = 1;
constexpr int CHOOSE_LEVEL_LAYER_TEACH_HINT_TAG = 201;
constexpr int CHOOSE_LEVEL_LAYER_TEACH_HAND_TAG = 202;

// The window between the world map and a level: the level's number, stars
// and mode, three prop slots (aim line, five extra bubbles, the level's own
// prop) filled from stock or through a gift pack, and start, which needs
// energy and leaves through the loading screen. On a few early levels it
// teaches its own buttons under a spotlight first.
class ChooseLevelLayer : public PopupLayer {
public:
    static constexpr const char* LAYOUT_FILE = "ready.json";
    static constexpr const char* HEART_ARMATURE_FILE = "bubble.ExportJson";
    static constexpr int BUTTON_START_TAG = 3;
    static constexpr int BUTTON_CHOOSE_ALL_TAG = 4;
    static constexpr int BUTTON_CLOSE_TAG = 16;
    static constexpr int BUTTON_SLOT1_TAG = 17;
    static constexpr int BUTTON_SLOT3_TAG = 18;
    static constexpr int BUTTON_SLOT2_TAG = 28;
    static constexpr int SPREE_Z = 101;
    static constexpr int HEART_Z = 4;
    static constexpr int ENERGY_Z = 5;
    static constexpr int TEACH_Z = 4;
    static constexpr float SPOT_RADIUS = 40;
    static constexpr float SPOT_START_SCALE = 5;
    static constexpr float SPOT_SHRINK_SECONDS = 0.3f;

    static ChooseLevelLayer* createChooseLevel();
    static ChooseLevelLayer* shareChooseLevelLayer() { return s_instance; }

    // The window, then its back-key listener.
    bool init() override;

    // Stores the level and draws its number, stars, mode and slots.
    void initId(int levelIndex);
    // The heart animation, then the chosen slots applied and the level.
    void startGame();
    // Every slot not yet chosen, from stock.
    void chooseAll();
    // Chooses one slot: `pay` takes it from stock at start; without stock a
    // paid choice opens the gift pack instead.
    void setViewEquip1(bool pay);
    void setViewEquip2(bool pay);
    void setViewEquip3(bool pay);
    // Shows tutorial step 1 to 5 and makes it the current step.
    void alphaLayer(int step);

    void onKeyReleased(engine::EventKeyboard::KeyCode code, engine::Event* event) override;

    int getLevelIndex() const { return levelIndex; }
    int getSpreeType() const { return spreeType; }
    bool getIsEquip1() const { return isEquip1; }
    bool getIsEquip2() const { return isEquip2; }
    bool getIsEquip3() const { return isEquip3; }

private:
    friend class PopupLayer;
    ChooseLevelLayer() : PopupLayer("ChooseLevelLayer") {}

    void setView() override;
    void uiIn() override;
    // The buttons are wired in uiIn, during the pop-in.
    void buttonShow() override {}
    void touchEvent(engine::Ref* sender, TouchEventType type) override;
    void onButton(engine::ui::Widget* button) override;
    void addListener();
    void closeWindow();

    // --- the level's views ----------------------------------------------------
    void setMapLvMode();
    void setBestRecord();
    void setStarNum();
    void initInstall();
    void initViewEquip1();
    void initViewEquip2();
    void initViewEquip3();
    void setEquip3();
    // The slot-3 prop of the level (PropType), or PROP_NONE.
    int slot3Prop() const;
    // Shows or hides a widget of the layout; quiet when it is missing.
    void show(const char* name, bool visible);
    void showCount(const char* name, int count);
    // Marks a slot chosen: marker and count hidden, check shown.
    void showChosen(const char* marker, const char* check, const char* count);

    void openSpree();
    // The energy offer 15 over the window, unless one is open.
    void openEnergyOffer();
    void onHeartEvent(engine::Armature* armature, engine::MovementEventType type);
    void lessInstallation();
    void overScene();

    // --- the tutorial ---------------------------------------------------------
    // The tutorial step as the gates read it: 1 to 5, or 0 for any other.
    static int teachStep();
    // Whether the button of `tag` may act at the current step.
    bool gateOpen(int tag) const;
    // Step 5 without energy: only close and the back key lead out.
    static bool stuckAtStart();
    static int teachStepOfLevel(int stage);
    static bool isSlot3TeachLevel(int stage);
    void startTeach();
    void chooseAllPressed();
    void slot1Pressed();
    void slot2Pressed();
    void slot3Pressed();
    // Where a layout button rests once the pop-in is over, in world space.
    engine::Vec2 restingWorldPosition(engine::Node* button) const;

    bool isEquip1 = false;
    bool isPayEquip1 = false;
    bool isEquip2 = false;
    bool isPayEquip2 = false;
    bool isEquip3 = false;
    bool isPayEquip3 = false;
    int levelIndex = -1;
    int spreeType = 0;

    static ChooseLevelLayer* s_instance;
};
