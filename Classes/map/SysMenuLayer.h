#pragma once

#include "engine/scene/Layer.h"
#include "engine/ui/Widget.h"

constexpr int SYS_MENU_LAYER_UI_TAG = 1;

// The world map's column of feature buttons (shop, wheel, egg, exchange,
// gift pack, permanent aim, leaderboard); the windows it opens go on the top
// bar.
class SysMenuLayer : public engine::Layer {
public:
    static constexpr int BUTTON_SHOP_TAG = 1;
    static constexpr int BUTTON_LOTTERY_TAG = 3;
    static constexpr int BUTTON_EGG_TAG = 5;
    static constexpr int BUTTON_EXCHANGE_TAG = 9;
    static constexpr int BUTTON_SPREE_TAG = 11;
    static constexpr int BUTTON_FOREVER_AIM_TAG = 13;
    static constexpr int BUTTON_RANK_TAG = 15;

    static SysMenuLayer* createSysMenu();
    bool init() override;

    void touchEvent(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    // Hides the permanent-aim button once the aim is bought.
    void hideForeverAim();

    int getBeganTag() const { return beganTag; }
    int getEndedTag() const { return endedTag; }

private:
    SysMenuLayer() = default;

    void setView();
    void uiIn();
    void updataButton();
    // Wires the seven buttons; `again` adds one more pass to each.
    void wireButtons(bool again);
    void openFeature(int tag, float scale, engine::ui::Widget* button);
    void openLeaderboard();

    int beganTag = 0;
    int endedTag = 0;
};
