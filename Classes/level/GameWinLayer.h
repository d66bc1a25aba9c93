#pragma once

#include <string>
#include <vector>

#include "common/PopupLayer.h"
#include "engine/armature/Armature.h"
#include "engine/armature/MovementEventType.h"

namespace engine {
class HttpClient;
class HttpResponse;
}  // namespace engine

// Stars shown so far by the won-level window.
extern int m_star_count;

// The window that ends a won level: the stars, the score and best score,
// fireworks, and once the online ranking request has ended, a ranking panel
// sliding in. Continue leads to the prize of the level (the prize wheel or
// egg, free on a first clear), whose close leaves for the world map with the
// next level open. It sends the won level's leaderboard commit and ranking
// request and the level report; their answers reach it only while it exists.
class GameWinLayer : public PopupLayer {
public:
    static constexpr const char* LAYOUT_FILE = "win.json";
    static constexpr int BUTTON_CONTINUE_TAG = 15;
    static constexpr int GAME_WIN_LAYER_LOTTERY_TAG = 4;
    static constexpr int GAME_WIN_LAYER_EGG_TAG = 5;
    static constexpr float STAR_INTERVAL = 0.4f;
    static constexpr float PANEL_SLIDE_DISTANCE = 400;
    static constexpr float PANEL_SLIDE_SECONDS = 1.2f;
    static constexpr float PANEL_WAIT_SECONDS = 1.2f;
    static constexpr const char* FIREWORK_FILE = "yellow.ExportJson";
    static constexpr int FIREWORK_EVERY_FRAMES = 20;
    static constexpr int FIREWORKS_MAX = 4;
    static constexpr float FIREWORK_SCALE = 0.4f;
    static constexpr int FIREWORK_Z = 3;
    static constexpr float MAP_FADE_SECONDS = 1.0f;

    // Prize paths, chosen when the window is made.
    static constexpr int PASS_MODE_NONE = -1;
    static constexpr int PASS_MODE_FIRST_LOTTERY = 0;
    static constexpr int PASS_MODE_FIRST_EGG = 1;
    static constexpr int PASS_MODE_REPLAY = 2;

    // The open instance is set before it builds; null when it cannot be made.
    static GameWinLayer* createGameWin();
    static GameWinLayer* shareGameWinLayer() { return s_instance; }
    // The window, the online commits, then the fireworks.
    bool init() override;
    ~GameWinLayer() override;

    // Shows n stars, one every 0.4 s, each with its sound.
    void setStarNum(int n);
    void showStar(float dt);
    void setResult(int score);
    void setBestsResult(int best);
    // The end of the ranking request, with or without data: the rank labels
    // and the panel.
    void onePassView();
    // Called by the prize window when it closes: the current level moves on
    // (and the next one opens after the highest open level), then the map.
    void continueGame();
    // The fireworks now playing.
    const std::vector<engine::RefPtr<engine::Armature>>& getColorArray() const {
        return fireworks_;
    }
    // 1 on the prize-wheel levels (5, 10, 15, 20, 30, 40, 50), else 0.
    static int getPassType();
    int getPassMode() const { return passMode; }

    // The won level's leaderboard commit, then the ranking request.
    void gamewin_paihang_commitData();
    std::string translateStrToJson(const std::string& gameid, const std::string& channel,
                                   const std::string& imei, const std::string& name, int total);
    void gamewin_paihang_commitHttp(const std::string& url, const std::string& json);
    void gamewin_paihang_commitDataCompleted(engine::HttpClient* client,
                                             engine::HttpResponse* response);
    void gamewin_paihang_updataData();
    void gamewin_paihang_updataDataCompleted(engine::HttpClient* client,
                                             engine::HttpResponse* response);
    // The level report; its answer is only logged.
    void gamewin_serves_commitData();
    void gamewin_serves_commitHttp(const std::string& url, const std::string& body);
    void gamewin_serves_commitData_completed(engine::HttpClient* client,
                                             engine::HttpResponse* response);

    // The ranking answer arrived and was stored in PaihangInfo.
    bool isPaihangReady = false;

private:
    friend class PopupLayer;
    GameWinLayer() : PopupLayer("GameWinLayer") {}

    void beforeView() override;
    void setView() override;
    void uiIn() override;
    void buttonShow() override;
    void onButton(engine::ui::Widget* button) override;
    // Continue's end: hands over to the prize of the chosen path.
    void onePass();
    void winLottery(bool free);
    void winEgg(bool free);
    // The prize windows; null when one cannot be made (the map follows then).
    engine::Node* createPrizeWheel(bool free);
    engine::Node* createPrizeEgg(bool free);
    void loadRes();
    void gameWinUpdate(float dt);
    void yanhuaActionBack(engine::Armature* armature, engine::MovementEventType type);
    void stopFireworks();
    void slidePanelIn(engine::ui::Widget* panel);
    void setNumber(const char* name, int value);
    // The level's index from gameStage, kept inside the level range.
    static int levelIndex();

    int passMode = PASS_MODE_NONE;
    bool firstClear_ = false;
    bool left_ = false;
    int frameCount_ = 0;
    std::vector<engine::RefPtr<engine::Armature>> fireworks_;

    static GameWinLayer* s_instance;
};
