#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "engine/base/Vec2.h"
#include "engine/scene/Layer.h"
#include "engine/ui/Widget.h"

namespace engine {
class EventListenerKeyboard;
}

// Children of the HUD.
constexpr int GAME_UI_UP_TAG = 1;
constexpr int GAME_UI_DOWN_TAG = 3;
constexpr int GAME_UI_SPREE_TAG = 101;
// Buttons: the pause button of the top panel and the six prop buttons.
constexpr int GAME_UI_PAUSE_BUTTON_TAG = 2;
constexpr int GAME_UI_BUTTON_MIAOZHUN_TAG = 4;
constexpr int GAME_UI_BUTTON_CHUIZI_TAG = 7;
constexpr int GAME_UI_BUTTON_MOBANG_TAG = 10;
constexpr int GAME_UI_BUTTON_CAIHONG_TAG = 13;
constexpr int GAME_UI_BUTTON_SHANDIAN_TAG = 16;
constexpr int GAME_UI_BUTTON_HUOYAN_TAG = 19;
// Pictures that follow a dragged board prop.
constexpr int GAME_UI_DRAG_CHUIZI_TAG = 21;
constexpr int GAME_UI_DRAG_MOBANG_TAG = 22;
constexpr int GAME_UI_DRAG_SHANDIAN_TAG = 23;

// The in-level HUD over the bubble board: the top panel (score, progress bar
// with three star marks, goal counters, mode sign, pause button) and the
// prop bar (six prop buttons with their stock counters). The level layer
// makes it, adds it and drives it; the buttons react only while the level
// layer has switched them on.
class GameUI : public engine::Layer {
public:
    // Makes the HUD for `gameLayer` and makes it the current one; null when
    // its set-up fails.
    static GameUI* createGameUI(engine::Layer* gameLayer);
    // The open level's HUD, or null.
    static GameUI* shareGameUI();
    // Has the HUD's layouts and their pictures read in the background.
    static void preloadRes();

    ~GameUI() override;
    bool init() override;

    // Redraws the six prop counters from the stocks and the in-use flags.
    void refreshView();
    // The prop bar's widget of that name, or null.
    engine::ui::Widget* getButton(const std::string& name) const;

    // The score, written "%d", with a short pulse of the label.
    void setScoreCur(int score);
    // The progress bar at `percent` (0 to 100, fractions kept).
    void setProgerssBar(float percent);
    // Places star mark n (1 to 3), unlit and lit, at `relative`, fractions of
    // the bar's size. Other n do nothing.
    void initXingXingPos(int n, engine::Vec2 relative);
    // Lights star mark n (1 to 3); other n change nothing.
    void setXingXingShowIndex(int n);
    // Where the board's star of mark n flies to, in screen points.
    engine::Vec2 getXingxingPos(int n) const;
    // Shows the sign of the game mode and hides the other two.
    void setModeSign(int mode);
    void setPassStageStep(int step);
    void setPassStageGoal(int goal);
    // The screen point of the goal counter (the freed count), where the
    // board's goal items fly; false when the layout has none.
    bool getPassStageStepPos(engine::Vec2& point) const;

    virtual bool getIsTouch() const { return isTouch; }
    virtual void setIsTouch(bool on) { isTouch = on; }

    // Registers the back-key listener (once).
    void addListener();
    // Opens the pause window on the level layer unless it is open.
    void pauseGame();
    void onKeyReleased(engine::EventKeyboard::KeyCode code, engine::Event* event) override;

    // The level layer the HUD was made for; null once it is gone.
    static engine::Layer* getGameLayer() { return _gameLayer.get(); }

    // Arms the prop of a prop button's tag and gives back the props it
    // excludes; other tags do nothing.
    void startButtonAction(int tag);
    // Disarms hammer, wand and colour detonator without giving them back.
    void stopButtonActionOne();
    // Give back an armed hammer, wand, rainbow bubble, colour detonator or
    // fire ball: flag off, stock + 1, button at rest.
    void resetProp2();
    void resetProp3();
    void resetProp4();
    void resetProp5();
    void resetProp6();
    // Use one aim line, hammer, wand, rainbow bubble, colour detonator or
    // fire ball at once, right after its gift pack was bought.
    void useProp1();
    void useProp2();
    void useProp3();
    void useProp4();
    void useProp5();
    void useProp6();

    void setSpreeType(int offer) { spreeType = offer; }
    int getSpreeType() const { return spreeType; }
    // Opens the gift pack of `spreeType` on the HUD unless one is open.
    void openDaLiBao();

    // Offer number of the gift pack a prop button opens.
    int spreeType = 0;

private:
    GameUI() = default;

    void setView();
    engine::ui::Widget* upWidget(const std::string& name) const;
    engine::ui::Widget* downWidget(const std::string& name) const;
    void setUpLabel(const char* name, int value);
    // A prop counter: the stock as "%d"; the label while there is stock, the
    // buy marker otherwise.
    void showPropCount(const char* label, const char* buyMarker, int stock);
    void showAimCount(int stock, bool inUse);
    void touchEvent(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void touchPropButton(engine::ui::Widget* button, engine::ui::Widget::TouchEventType type);
    // The presses of the three kinds of prop button.
    void pressAim(engine::ui::Widget* button);
    void pressBoardProp(int tag);
    void pressLauncherProp(engine::ui::Widget* button);
    void dragBoardProp(int tag, engine::Vec2 point);
    void releaseBoardProp(int tag);
    // A touch of any HUD button that ended outside it drops the armed board
    // prop at that point.
    void dropBoardProps(engine::Vec2 point);
    void resetButton(const char* name);
    void useFromPack(int tag);

    bool isTouch = false;
    engine::EventListenerKeyboard* keyListener_ = nullptr;

    static GameUI* s_gameUI;
    static engine::WeakPtr<engine::Layer> _gameLayer;
};
