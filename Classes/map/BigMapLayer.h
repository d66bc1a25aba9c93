#pragma once

#include "engine/armature/MovementEventType.h"
#include "engine/scene/Layer.h"
#include "engine/ui/Widget.h"

namespace engine {
class Armature;
class Sprite;
namespace ui {
class ScrollView;
}
}  // namespace engine

// Children of the map layer; tag and z are the same number.
constexpr int BIG_MAP_LAYER_UI_TAG = 1;
constexpr int BIG_MAP_LAYER_CANCEL_TAG = 28;
constexpr int BIG_MAP_LAYER_SYS_MENU_TAG = 29;
constexpr int BIG_MAP_LAYER_ADD_MENU_TAG = 30;
constexpr int BIG_MAP_LAYER_CHOOSE_LEVEL_TAG = 31;
constexpr int BIG_MAP_LAYER_OPEN_ALL_LEVEL_TAG = 32;
constexpr int BIG_MAP_LAYER_LOTTERY_TAG = 1000;
constexpr int BIG_MAP_LAYER_OFFER_Z = 1001;
constexpr int BIG_MAP_LAYER_SLIDING_TAG = 1002;
// Children of the map's scroll view; tag and z the same.
constexpr int BIG_MAP_LAYER_UI_LEVEL_MARK_TAG = 900;
constexpr int BIG_MAP_LAYER_UI_DOG_BUTTON_TAG = 901;
constexpr int BIG_MAP_LAYER_UI_DOG_TAG = 902;
constexpr int BIG_MAP_LAYER_UI_WINDMILL_TAG = 903;
constexpr int BIG_MAP_LAYER_UI_DECORATION_TAG = 904;
constexpr int BIG_MAP_LAYER_UI_LEVEL_MOVE_ROLE_TAG = 905;

// The world map: 55 level buttons on a tall scrolling map, the player
// marker, the current-level marker and the animations, and the parent of the
// map's bars and windows.
class BigMapLayer : public engine::Layer {
public:
    // Layout tags come in blocks of eight per level: tag / 8 is the level index.
    static constexpr int LEVEL_TAG_BLOCK = 8;

    // Registered before it builds, so windows made meanwhile can reach it;
    // null when building fails.
    static BigMapLayer* createBigMap();
    static BigMapLayer* shareBigMap();
    ~BigMapLayer() override;
    bool init() override;

    // Shows each level's pictures from the game state.
    void updateMapLv();
    // The player marker above the highest open level at once.
    void resetRole();

    void onKeyReleased(engine::EventKeyboard::KeyCode code, engine::Event* event) override;

    // Level 1's pre-level window at z and tag 1001, for a player who has no
    // best score on any level yet (the offers of a first entry).
    void openFirstLevelForNewPlayer();
    // The first entry's offer at z and tag 1001 (unless one is there): gift
    // pack 40 once the 200-gem pack is bought, else the 200-gem window 5.
    // Also what the daily wheel leaves when it closes.
    void openFirstEntryOffer();

    // The vertical scroll the map starts at for current level `stage`.
    float initialScrollPercent(int stage);
    engine::ui::ScrollView* getScrollView() const;

private:
    BigMapLayer() = default;

    void setView();
    void addBars();
    void firstEntry();
    // The daily free spin at tag 1000; false when no wheel is shown.
    bool openDailyWheel();
    void setGameData();
    void showMapLvNum(int index);
    void moveRole();
    void moveRole_back();
    void againGame();
    void bob(engine::Node* marker);
    void touchEvent(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void addListener();
    void closeWindow();
    void mapLvPlayAnimation(int index);
    void addWindmill();
    void addDog();
    void dogTouchEvent(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void dogLook();
    void animationEvent(engine::Armature* armature, engine::MovementEventType type);
    void addOtherAnimation();
    // The pre-level window of level index `index` at z and tag `tag` (31,
    // or 1001 for the offers' way in); nothing while one is open.
    void openChooseLevel(int index, int tag = BIG_MAP_LAYER_CHOOSE_LEVEL_TAG);
    bool isChooseLevelOpen() const;
    bool isWindowOpen() const;

    // The layout widget's node `name` (deep), or null; quiet on a miss.
    engine::ui::Widget* layoutWidget(const std::string& name) const;
    // Centre of level `level`'s button raised by 50, in the scroll view.
    bool markerPoint(int level, engine::Vec2* out) const;
    // The highest open level, clamped to 1..55 (logged when the stored value is not).
    static int checkedOpenStage();

    bool leaving_ = false;

    static BigMapLayer* s_bigMap;
};
