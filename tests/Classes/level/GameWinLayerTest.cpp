/*
 * Runs the level-won window against a local stub web server and checks its display, its requests
 * and what it stores. win() fixes the level and the highest open level, then creates the window,
 * which sends a score commit and a level report and, once the commit has ended, asks for the
 * ranking. How the ranking ends decides which of three panels slides in, while the prize path and
 * the stored first clear are settled at creation. Tests advance time with step() and let network
 * traffic end with finishRequests(). The game data, the audio player and the HTTP client are
 * shared objects, so their state is set before the window exists.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/PopupShape.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Helper.h"
#include "engine/ui/TextAtlas.h"
#include "level/GameWinLayer.h"
#include "shell/GameData.h"
#include "shell/Music.h"
#include "shell/WebProtocol.h"
#include "tests/Classes/shell/WebFixture.h"

namespace {

using engine::ui::Widget;

class GameWinLayerTest : public testsupport::WebFixture {
protected:
    // The base fixture goes first. Sound is switched on because tests count the effects played,
    // and the pass flag is reset because the game data is a shared object whose earlier value
    // would spoil the checks on it.
    void SetUp() override {
        WebFixture::SetUp();
        Music::sharedMusic()->soundOn = true;
        data()->setIsPassStage(false);
        scene_ = engine::Scene::create();
        runScene(scene_);
    }

    static GameData* data() { return GameData::shareGameData(); }

    // Plays level `stage` with the highest open level `open` and opens the window.
    GameWinLayer* win(int stage, int open) {
        // Both levels must be stored before the window is created, since it reads them while being
        // made. Equal values mean the newest level was played; a stage below the open level is a
        // replay.
        data()->setGameStage(stage);
        data()->setOpenStage(open);
        GameWinLayer* window = GameWinLayer::createGameWin();
        if (window) scene_->addChild(window, 43);
        return window;
    }

    // Returns null both when the popup has no layout and when the layout lacks the name, so tests
    // check the result before using it.
    static Widget* widget(GameWinLayer* window, const char* name) {
        Widget* ui = PopupShape::widgetAt(window, POPUP_UI_TAG);
        return ui ? engine::ui::Helper::seekWidgetByName(ui, name) : nullptr;
    }

    static std::string atlas(GameWinLayer* window, const char* name) {
        auto* label = dynamic_cast<engine::ui::TextAtlas*>(widget(window, name));
        return label ? label->getString() : std::string("<missing>");
    }

    // The one panel shown, by name, or "" when none is.
    static std::string shownPanel(GameWinLayer* window) {
        // The names are joined rather than returned at the first hit. Two panels shown together
        // give "Panel_1Image_16", which equals no expected name, so comparing with one name also
        // proves that the others are hidden.
        std::string shown;
        for (const char* name : {"Panel_1", "Image_16", "Image_17"}) {
            Widget* panel = widget(window, name);
            if (panel && panel->isVisible()) shown += name;
        }
        return shown;
    }

    // Keeps the order of playing and skips other audio calls, such as those for music, so the
    // result can be compared by index.
    static std::vector<std::string> effectsPlayed() {
        std::vector<std::string> files;
        for (const engine::AudioCall& call : engine::AudioPlayer::getInstance()->calls()) {
            if (call.op == "playEffect") files.push_back(call.path);
        }
        return files;
    }

    engine::Scene* scene_ = nullptr;
};

TEST_F(GameWinLayerTest, BuildsThePopupWithStarsAndPanelsHidden) {
    GameWinLayer* window = win(3, 3);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(GameWinLayer::shareGameWinLayer(), window);
    EXPECT_FALSE(window->isPaihangReady);
    EXPECT_FALSE(data()->getIsPassStage()) << "decided when the player continues";
    Widget* ui = PopupShape::widgetAt(window, POPUP_UI_TAG);
    ASSERT_NE(ui, nullptr);
    EXPECT_EQ(ui->getLocalZOrder(), 2);
    engine::Node* dimmer = window->getChildByTag(POPUP_MASK_TAG);
    ASSERT_NE(dimmer, nullptr);
    EXPECT_EQ(dimmer->getLocalZOrder(), 1);
    EXPECT_EQ(dimmer->getOpacity(), 50);
    // The three stars and the three panels all start hidden; stars wait for setStarNum() and a
    // panel waits for the end of the ranking request.
    for (const char* name :
         {"Image_12", "Image_13", "Image_14", "Panel_1", "Image_16", "Image_17"}) {
        ASSERT_NE(widget(window, name), nullptr) << name;
        EXPECT_FALSE(widget(window, name)->isVisible()) << name;
    }
    auto* button = dynamic_cast<engine::ui::Button*>(widget(window, "Button_1"));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->getTag(), GameWinLayer::BUTTON_CONTINUE_TAG);
    EXPECT_TRUE(button->isPressedActionEnabled());
    // The dimmer fades from opacity 50 to 150 in 24 frames, which is 0.4 s at 60 frames a second.
    step(24);
    EXPECT_EQ(dimmer->getOpacity(), 150);

    window->removeFromParent();
    // The shared pointer must be null straight after the removal, with no frame in between.
    EXPECT_EQ(GameWinLayer::shareGameWinLayer(), nullptr);
}

TEST_F(GameWinLayerTest, ReplayOfALowerLevelLeavesThePassStageFlag) {
    expectWebFailures();
    // Level 3 is replayed while 7 is already open, so winning it must not mark the stage as newly
    // passed.
    ASSERT_NE(win(3, 7), nullptr);
    EXPECT_FALSE(data()->getIsPassStage());
}

TEST_F(GameWinLayerTest, ScoresAreWrittenIntoTheLabels) {
    expectWebFailures();
    GameWinLayer* window = win(1, 1);
    ASSERT_NE(window, nullptr);
    window->setResult(1234);
    window->setBestsResult(-5);
    EXPECT_EQ(atlas(window, "AtlasLabel_0"), "1234");
    EXPECT_EQ(atlas(window, "AtlasLabel_1"), "-5");
}

// Pairs the number of stars asked for with the number that may appear, which stops at 3.
struct StarCase {
    int stars;
    int shown;
};

class GameWinLayerStarTest : public GameWinLayerTest,
                             public ::testing::WithParamInterface<StarCase> {};

TEST_P(GameWinLayerStarTest, StarsComeOneEveryFourTenthsWithTheirSounds) {
    expectWebFailures();
    GameWinLayer* window = win(2, 2);
    ASSERT_NE(window, nullptr);
    // Effects played while the window was being made would shift the indexes below, so the record
    // is emptied just before the stars start.
    engine::AudioPlayer::getInstance()->clearCalls();
    window->setStarNum(GetParam().stars);
    EXPECT_EQ(m_star_count, 0);
    const char* names[] = {"Image_12", "Image_13", "Image_14"};
    const char* sounds[] = {"win_0.mp3", "win_1.mp3", "win_2.mp3"};
    // A star's turn comes on the 24th frame of its slot: after 23 frames it must still be hidden,
    // and one more frame may show it. The loop runs through all three slots even when fewer stars
    // are due, so with one star it also proves that the second and third never come.
    for (int star = 0; star < 3; ++star) {
        step(23);
        EXPECT_FALSE(widget(window, names[star])->isVisible()) << star;
        step(1);
        EXPECT_EQ(widget(window, names[star])->isVisible(), star < GetParam().shown) << star;
    }
    EXPECT_EQ(m_star_count, GetParam().shown);
    std::vector<std::string> played = effectsPlayed();
    // This has to stop the test on a mismatch, because the loop below indexes the list by the
    // expected count.
    ASSERT_EQ(played.size(), static_cast<std::size_t>(GetParam().shown));
    for (int i = 0; i < GetParam().shown; ++i) {
        EXPECT_NE(played[i].find(sounds[i]), std::string::npos) << played[i];
    }
    // Each star's tremble ends at scale 1 after 1.1 s.
    step(66);
    for (int star = 0; star < GetParam().shown; ++star) {
        EXPECT_FLOAT_EQ(widget(window, names[star])->getScaleX(), 1) << star;
    }
    window->removeFromParent();
}

// Covers no star, one, all three, and a number above the limit: 5 must act like 3.
INSTANTIATE_TEST_SUITE_P(Counts, GameWinLayerStarTest,
                         ::testing::Values(StarCase{0, 0}, StarCase{1, 1}, StarCase{3, 3},
                                           StarCase{5, 3}));

TEST_F(GameWinLayerTest, SendsTheCommitTheReportAndThenTheRanking) {
    data()->setPlayerName("泡泡3");
    // Records are indexed from 0, so level 11 keeps its score at index 10. This 2500 must turn up
    // in both the commit and the report.
    data()->setMapLvRecord(10, 2500);
    GameWinLayer* window = win(11, 11);
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(finishRequests());

    auto commits = stub.received(WebStub::PLAYER_UPDATE_PATH);
    ASSERT_EQ(commits.size(), 1u);
    // The expected text comes from the same builder the game code can use, so this checks which
    // values are sent; the form of the JSON is not tested here.
    std::string json = WebProtocol::playerUpdateJson("24", "mm", "999", "泡泡3", 2500);
    EXPECT_EQ(commits[0].fields["data"], json);
    auto reports = stub.received(WebStub::INFO_UPDATE_PATH);
    ASSERT_EQ(reports.size(), 1u);
    // The report is compared as a whole, which fixes the order of its fields too. It names the
    // level as chapter=11, counted from 1, unlike the record index.
    EXPECT_EQ(reports[0].body,
              "imei=999&channel=mm&scene=0&chapter=11&gameid=24&phonetype=0&score=2500"
              "&version=1.0");
    ASSERT_EQ(stub.received(WebStub::EVENT_INFO_PATH).size(), 1u);

    EXPECT_TRUE(log.contains("translateStrToJson buffer = " + json));
    EXPECT_TRUE(log.contains("GameWinLayer::gamewin_paihang_commitHttp  charHttp=" +
                             stub.rankBaseUrl() + "/qzt_rank/1/PlayerUpdate, charJson=" + json));
    EXPECT_TRUE(
        log.contains("GameWinLayer::gamewin_serves_commitHttp  charHttp=" + stub.rankBaseUrl() +
                     "/game_data/InfoUpdate, charJson=" + reports[0].body));
    EXPECT_TRUE(log.contains("score(10) = 2500"));
    EXPECT_EQ(log.count("gamewin_paihang_commitDataCompleted tag = HttpConnect::commitHttp"), 1u);
    EXPECT_EQ(log.count("gamewin_serves_commitData_completed tag = HttpConnect::commitHttp"), 1u);
    // Three requests were answered but only two lines carry a status code: the commit and the
    // report write them, and the ranking logs its own completion line.
    EXPECT_EQ(log.count("response code: 200"), 2u);
    EXPECT_TRUE(
        log.contains("GameWinLayer::gamewin_serves_commitData_completed    json = "
                     "{\"ret\":0}"));
    EXPECT_TRUE(log.contains("gamewin_paihang_updataData charURL = " + stub.rankBaseUrl() +
                             "/qzt_rank/1/EventInfo?gameid=24&channel=mm&imei=999"));
    EXPECT_TRUE(log.contains("GET test completed"));
    EXPECT_TRUE(log.containsSubstring(
        "GameWinLayer::gamewin_paihang_updataDataCompleted     json = {\"ret\":0,"));
    window->removeFromParent();
}

TEST_F(GameWinLayerTest, ReportAddressesAreLoggedWithoutTheirUserInformation) {
    const std::string base = stub.rankBaseUrl();
    // Puts a user name and password between the scheme and the host. The address still leads to
    // the same stub, so the requests must arrive as usual while the log may show only the plain
    // base.
    const std::string withUser =
        "http://player:secret@" + base.substr(std::string("http://").size());
    // Both addresses have to be in place before win(), because the window starts its requests with
    // whatever is set at that time.
    ServiceUrls::setRankServerUrl(withUser);
    ServiceUrls::setDataServerUrl(withUser);
    GameWinLayer* window = win(11, 11);
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(finishRequests());
    EXPECT_EQ(stub.received(WebStub::EVENT_INFO_PATH).size(), 1u);
    EXPECT_TRUE(log.containsSubstring("GameWinLayer::gamewin_paihang_commitHttp  charHttp=" + base +
                                      "/qzt_rank/1/PlayerUpdate, charJson="));
    EXPECT_TRUE(log.containsSubstring("GameWinLayer::gamewin_serves_commitHttp  charHttp=" + base +
                                      "/game_data/InfoUpdate, charJson="));
    EXPECT_TRUE(log.contains("gamewin_paihang_updataData charURL = " + base +
                             "/qzt_rank/1/EventInfo?gameid=24&channel=mm&imei=999"));
    EXPECT_FALSE(log.containsSubstring("secret"));
    window->removeFromParent();
}

// The fields up to rankingMode set the scene and the last three are the expected result. The name
// becomes part of the test's name, so GoogleTest needs it to be unique and free of spaces.
struct PanelCase {
    const char* name;
    int stage;
    bool passedBefore;
    bool otherPlayerAhead;
    WebStub::Mode rankingMode;
    bool ready;
    const char* panel;
    int passMode;
};

class GameWinLayerPanelTest : public GameWinLayerTest,
                              public ::testing::WithParamInterface<PanelCase> {};

TEST_P(GameWinLayerPanelTest, RankingEndShowsThePanelAndFixesThePrize) {
    expectWebFailures();
    const PanelCase& c = GetParam();
    // The player starts on the server with 0 points; the score that counts arrives with the
    // window's own commit. Without the second player the only entry is the player's, which gives
    // first place.
    stub.setPlayer({"999", "me", 0});
    if (c.otherPlayerAhead) stub.setPlayer({"other", "ahead", 900000});
    stub.setMode(WebStub::EVENT_INFO_PATH, c.rankingMode);
    // A hanging answer ends only through the client's timeout, so the limits are lowered to let
    // the offline panel appear within the test.
    if (c.rankingMode == WebStub::Mode::HANG)
        engine::HttpClient::getInstance()->setTimeouts(1000, 300);
    // Pass flag and record use the 0-based index. Both must be written before win(), as creation
    // compares them with the new result and then marks the level as passed.
    int index = c.stage - 1;
    data()->setMapLvPass(index, c.passedBefore);
    data()->setMapLvRecord(index, 300);
    GameWinLayer* window = win(c.stage, c.stage);
    ASSERT_NE(window, nullptr);
    // The panel shows, and starts its slide, in the frame the ranking ends;
    // the level report may still be on its way then.
    ASSERT_TRUE(stepUntil([&] { return !shownPanel(window).empty(); }));
    Widget* panel = widget(window, c.panel);
    ASSERT_NE(panel, nullptr);
    // It slides in from 400 points to the right in 1.2 s.
    const float start = panel->getPositionX();
    step(72);
    EXPECT_FLOAT_EQ(panel->getPositionX(), start - 400);
    // The slide was measured first, since waiting here may run more frames and the starting
    // position would be lost.
    ASSERT_TRUE(finishRequests());

    EXPECT_EQ(window->isPaihangReady, c.ready);
    EXPECT_EQ(shownPanel(window), c.panel);
    // The pass mode does not depend on the answer: a first clear of level 11 gives 1 and of level
    // 10 gives 0, whether the ranking arrives or not, and a replay gives 2.
    EXPECT_EQ(window->getPassMode(), c.passMode);
    EXPECT_TRUE(data()->getMapLvPass(index));
    if (c.ready) {
        EXPECT_EQ(atlas(window, "AtlasLabel_2"), c.otherPlayerAhead ? "2" : "1");
        EXPECT_EQ(atlas(window, "AtlasLabel_4"), c.otherPlayerAhead ? "0" : "0");
        // The points needed to overtake are the rival's score minus the player's, plus one: 900000
        // - 300 + 1 = 899701. With the server's old score of 0 it would be 900001, so this also
        // proves that the commit was counted before the ranking was read.
        EXPECT_EQ(atlas(window, "AtlasLabel_3"), c.otherPlayerAhead ? "899701" : "0");
    } else {
        EXPECT_EQ(atlas(window, "AtlasLabel_2"), "0");
    }

    window->removeFromParent();
}

// Panel_1 shows the ranking, Image_16 appears for a first clear in first place, and Image_17
// covers a ranking that failed, hung or could not be read. First place on a replay still gets
// Panel_1, so the rank alone does not decide the panel.
INSTANTIATE_TEST_SUITE_P(
    Cases, GameWinLayerPanelTest,
    ::testing::Values(
        PanelCase{"FirstClearRanked", 11, false, true, WebStub::Mode::OK, true, "Panel_1", 1},
        PanelCase{"FirstClearFirstPlace", 11, false, false, WebStub::Mode::OK, true, "Image_16", 1},
        PanelCase{"FirstClearOfAWheelLevel", 10, false, true, WebStub::Mode::OK, true, "Panel_1",
                  0},
        PanelCase{"FirstClearOffline", 11, false, true, WebStub::Mode::FAIL, false, "Image_17", 1},
        PanelCase{"FirstClearGarbageAnswer", 10, false, true, WebStub::Mode::GARBAGE, false,
                  "Image_17", 0},
        PanelCase{"ReplayFirstPlaceShowsTheRanking", 10, true, false, WebStub::Mode::OK, true,
                  "Panel_1", 2},
        PanelCase{"ReplayOffline", 11, true, true, WebStub::Mode::HANG, false, "Image_17", 2}),
    [](const ::testing::TestParamInfo<PanelCase>& info) { return info.param.name; });

TEST_F(GameWinLayerTest, FailedCommitStillAsksTheRankingAndShowsFreshData) {
    expectWebFailures();
    stub.setPlayer({"999", "me", 100});
    // Only the commit fails. The ranking has to be requested all the same, and the name "me" at
    // the end can only come from the server's answer.
    stub.setMode(WebStub::PLAYER_UPDATE_PATH, WebStub::Mode::FAIL);
    GameWinLayer* window = win(11, 11);
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(finishRequests());
    EXPECT_TRUE(
        log.contains("GameWinLayer::gamewin_paihang_commitDataCompleted     response failed"));
    EXPECT_TRUE(log.contains("response code: 500"));
    EXPECT_TRUE(window->isPaihangReady);
    EXPECT_EQ(shownPanel(window), "Image_16");
    EXPECT_EQ(data()->getPaihangInfo().my.name, "me");
    window->removeFromParent();
}

TEST_F(GameWinLayerTest, NoNetworkAtAllGivesTheOfflinePanel) {
    expectWebFailures();
    engine::HttpClient::getInstance()->setTimeouts(1000, 300);
    // The server is stopped before the window is made, so all requests fail. The first clear must
    // be stored even so, as progress may not depend on the network.
    stub.stop();
    GameWinLayer* window = win(11, 11);
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(finishRequests());
    EXPECT_FALSE(window->isPaihangReady);
    EXPECT_EQ(shownPanel(window), "Image_17");
    EXPECT_TRUE(data()->getMapLvPass(10));
    EXPECT_TRUE(
        log.contains("GameWinLayer::gamewin_paihang_updataDataCompleted   response failed"));
    EXPECT_TRUE(
        log.contains("GameWinLayer::gamewin_serves_commitData_completed     response failed"));
    window->removeFromParent();
}

TEST_F(GameWinLayerTest, AnswersAfterTheWindowHasGoneAreDropped) {
    // The delay keeps the answers on their way until the window has been removed, so their
    // callbacks run into a missing window.
    stub.setSlowDelay(std::chrono::milliseconds(100));
    stub.setMode("", WebStub::Mode::SLOW);
    GameWinLayer* window = win(11, 11);
    ASSERT_NE(window, nullptr);
    window->removeFromParent();
    step(1);
    ASSERT_EQ(GameWinLayer::shareGameWinLayer(), nullptr);
    ASSERT_TRUE(finishRequests());
    EXPECT_FALSE(log.containsSubstring("gamewin_paihang_commitDataCompleted"));
    EXPECT_FALSE(log.containsSubstring("gamewin_serves_commitData_completed"));
    // The ranking is requested when the commit's answer is handled. As that answer is dropped, the
    // request must never be sent.
    EXPECT_TRUE(stub.received(WebStub::EVENT_INFO_PATH).empty());
    EXPECT_TRUE(data()->getMapLvPass(10)) << "a first clear is stored when the window is made";
}

TEST_F(GameWinLayerTest, ContinueActsOnceAfterItsTremble) {
    expectWebFailures();
    // The ranking is left unanswered so that the button is pressed before any result is known.
    stub.setMode(WebStub::EVENT_INFO_PATH, WebStub::Mode::HANG);
    GameWinLayer* window = win(11, 11);
    ASSERT_NE(window, nullptr);
    step(70);  // the pop-in is over
    Widget* button = widget(window, "Button_1");
    ASSERT_NE(button, nullptr);
    // The button's centre is half its content size in its own coordinates, which must be converted
    // because taps are given in screen coordinates.
    engine::Vec2 at = button->convertToWorldSpace(
        engine::Vec2(button->getContentSize().width / 2, button->getContentSize().height / 2));
    tap(at);
    // The second tap lands while the button still trembles from the first. It must not start
    // another pass, which would give the prize twice; 66 frames cover the 1.1 s of the tremble.
    tap(at);
    step(66);
    // The prize path was fixed when the window was made, not by the answer:
    // a first clear of level 11 draws the egg once, free.
    EXPECT_EQ(log.count("GameWinLayer::onePass passMode = 1"), 1u);
    // Adds 1 for each child with the egg's tag, so a second egg would be noticed where
    // getChildByTag() would return just one.
    int eggs = 0;
    for (engine::Node* child : window->getChildren()) {
        eggs += child->getTag() == GameWinLayer::GAME_WIN_LAYER_EGG_TAG;
    }
    EXPECT_EQ(eggs, 1);
    window->removeFromParent();
}

TEST_F(GameWinLayerTest, MissingLayoutGoesOnToTheMapAndStillReports) {
    // Only the data folder stays on the search path, so no layout can be found while the other
    // data still loads. The two expected log texts are announced before the window is made, as
    // that is when the messages start.
    engine::FileUtils::getInstance()->setSearchPaths({dataFolder()});
    // Every layout is missing, the world map's too.
    expectLog("not found");
    expectLog("is missing");
    GameWinLayer* window = win(11, 11);
    ASSERT_NE(window, nullptr);
    // The window leaves in its first frame; the test still talks to it after.
    engine::RefPtr<GameWinLayer> hold(window);
    EXPECT_EQ(PopupShape::widgetAt(window, POPUP_UI_TAG), nullptr);
    EXPECT_NE(window->getChildByTag(POPUP_MASK_TAG), nullptr);
    // With no popup there are no labels or stars to write to, and these calls must pass without
    // touching a null widget.
    window->setResult(5);
    window->setBestsResult(6);
    window->setStarNum(3);
    ASSERT_TRUE(finishRequests());
    step(80);
    EXPECT_EQ(stub.received(WebStub::PLAYER_UPDATE_PATH).size(), 1u);
    EXPECT_EQ(stub.received(WebStub::INFO_UPDATE_PATH).size(), 1u);
    EXPECT_TRUE(log.containsSubstring("win.json"));
    EXPECT_EQ(log.count("GameWinLayer: gameStage=11 openStage=11"), 1u);
    // Level 11 was the newest one, so going on to the map opens level 12. The log line above still
    // says openStage=11 because it is written before the increase, and its count of 1 shows that
    // the window moved on just once.
    EXPECT_EQ(data()->getOpenStage(), 12);
}

}  // namespace
