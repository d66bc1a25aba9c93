#pragma once

#include <string>

#include "common/PopupLayer.h"

namespace engine {
class HttpClient;
class HttpResponse;
}  // namespace engine

// Stars shown so far by the won-level window.
extern int m_star_count;

// The window that ends a won level: the stars, the score and best score, and
// once the online ranking request has ended, a ranking panel sliding in. It
// sends the won level's leaderboard commit and ranking request and the level
// report; their answers reach it only while it exists.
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

    // Prize paths chosen by onePassView.
    static constexpr int PASS_MODE_NONE = -1;
    static constexpr int PASS_MODE_FIRST_LOTTERY = 0;
    static constexpr int PASS_MODE_FIRST_EGG = 1;
    static constexpr int PASS_MODE_REPLAY = 2;

    // The open instance is set before it builds; null when it cannot be made.
    static GameWinLayer* createGameWin();
    static GameWinLayer* shareGameWinLayer() { return s_instance; }
    // The window, then the online commits.
    bool init() override;

    // Shows n stars, one every 0.4 s, each with its sound.
    void setStarNum(int n);
    void showStar(float dt);
    void setResult(int score);
    void setBestsResult(int best);
    // The end of the ranking request, with or without data: the rank labels,
    // the prize path, the first-clear mark and the panel.
    void onePassView();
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
    void slidePanelIn(engine::ui::Widget* panel);
    void setNumber(const char* name, int value);
    // The level's index from gameStage, kept inside the level range.
    static int levelIndex();

    int passMode = PASS_MODE_NONE;

    static GameWinLayer* s_instance;
};
