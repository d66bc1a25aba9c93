/*
 * Tests how HttpUpdata fetches the ranking and drives the windows on the map's menu bar. A request
 * puts a waiting overlay on the bar at once; a good answer replaces it with the leaderboard
 * window, and a failed one replaces it with a network tip. The bar is found through AddMenuLayer's
 * shared pointer, so the fixture puts one in a running scene before each test. The windows are
 * identified by their tags, and the score data is read back from GameData. Further cases cover
 * repeated requests and a player who leaves the map before the answer comes.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/scene/Scene.h"
#include "map/AddMenuLayer.h"
#include "map/GetPlayerName.h"
#include "map/RankLayer.h"
#include "shell/GameData.h"
#include "shell/HttpUpdata.h"
#include "shell/WaitingLayer.h"
#include "tests/Classes/shell/WebFixture.h"

namespace {

class HttpUpdataTest : public testsupport::WebFixture {
protected:
    // The base set-up has to come first, as the stub and the scene calls below depend on it. The
    // player has 40 points against 900, so a good answer gives rank 2.
    void SetUp() override {
        WebFixture::SetUp();
        stub.setPlayer({"999", "me", 40});
        stub.setPlayer({"other", "top", 900});
        engine::Scene* scene = engine::Scene::create();
        bar_ = AddMenuLayer::createAddMenu();
        ASSERT_NE(bar_, nullptr);
        scene->addChild(bar_);
        runScene(scene);
    }

    // Counts by walking the children, because getChildByTag returns a single match and would hide
    // a duplicate window.
    int childrenWithTag(int tag) const {
        int count = 0;
        for (engine::Node* child : bar_->getChildren()) count += child->getTag() == tag;
        return count;
    }

    void addNameEntry() {
        GetPlayerName* entry = GetPlayerName::createwith(PLAYER_NAME_MODE_INPUT);
        ASSERT_NE(entry, nullptr);
        // The same constant serves as z order and as tag, the convention that the tests also check
        // on the windows opened by the game.
        bar_->addChild(entry, ADD_MENU_LAYER_PLAYER_NAME_TAG, ADD_MENU_LAYER_PLAYER_NAME_TAG);
    }

    static const PaihangInfo& info() { return GameData::shareGameData()->getPaihangInfo(); }

    AddMenuLayer* bar_ = nullptr;
};

TEST_F(HttpUpdataTest, OverlayShowsAtOnceAndGivesWayToTheLeaderboardWindow) {
    HttpUpdata::shareHttpUpdata()->updataData();
    // Looked up before any frame has run or any answer has come, so the overlay must be added
    // inside updataData itself.
    engine::Node* overlay = bar_->getChildByTag(ADD_MENU_LAYER_WAITING_TAG);
    ASSERT_NE(dynamic_cast<WaitingLayer*>(overlay), nullptr);
    EXPECT_EQ(overlay->getLocalZOrder(), ADD_MENU_LAYER_WAITING_TAG);
    EXPECT_TRUE(log.contains("HttpUpdata charURL = " + stub.rankBaseUrl() +
                             "/qzt_rank/1/EventInfo?gameid=24&channel=mm&imei=999"));

    ASSERT_TRUE(finishRequests());
    EXPECT_EQ(bar_->getChildByTag(ADD_MENU_LAYER_WAITING_TAG), nullptr);
    engine::Node* rank = bar_->getChildByTag(ADD_MENU_LAYER_RANK_TAG);
    ASSERT_NE(dynamic_cast<RankLayer*>(rank), nullptr);
    EXPECT_EQ(rank->getLocalZOrder(), ADD_MENU_LAYER_RANK_TAG);
    EXPECT_EQ(info().my.name, "me");
    EXPECT_EQ(info().my.rank, 2);
    EXPECT_EQ(info().top[0].name, "top");
    EXPECT_TRUE(log.contains("GET test completed"));
    EXPECT_TRUE(log.containsSubstring("HttpUpdata::readUrlComplete json = {\"ret\":0,"));
    EXPECT_TRUE(log.contains("name = me"));
}

TEST_F(HttpUpdataTest, OpenLeaderboardIsRefreshedInPlace) {
    HttpUpdata::shareHttpUpdata()->updataData();
    ASSERT_TRUE(finishRequests());
    engine::Node* first = bar_->getChildByTag(ADD_MENU_LAYER_RANK_TAG);
    ASSERT_NE(first, nullptr);
    // Raising the score from 40 to 5000 moves the player past the 900 of the other one, so rank 1
    // at the end proves that the second answer was used although the window stayed the same
    // object.
    stub.setPlayer({"999", "me", 5000});
    HttpUpdata::shareHttpUpdata()->updataData();
    ASSERT_TRUE(finishRequests());
    EXPECT_EQ(bar_->getChildByTag(ADD_MENU_LAYER_RANK_TAG), first);
    EXPECT_EQ(childrenWithTag(ADD_MENU_LAYER_RANK_TAG), 1);
    EXPECT_EQ(info().my.rank, 1);
}

TEST_F(HttpUpdataTest, SuccessClosesTheNetworkTip) {
    GetPlayerName* tip = GetPlayerName::createwith(PLAYER_NAME_MODE_NET_TIP);
    ASSERT_NE(tip, nullptr);
    bar_->addChild(tip, ADD_MENU_LAYER_NET_TIP_TAG, ADD_MENU_LAYER_NET_TIP_TAG);
    HttpUpdata::shareHttpUpdata()->updataData();
    ASSERT_TRUE(finishRequests());
    EXPECT_EQ(bar_->getChildByTag(ADD_MENU_LAYER_NET_TIP_TAG), nullptr);
    // Removing the tip from the bar must also clear the shared pointer, or later callers would be
    // handed a destroyed window.
    EXPECT_EQ(GetPlayerName::shareGetPlayerName(), nullptr);
    EXPECT_NE(bar_->getChildByTag(ADD_MENU_LAYER_RANK_TAG), nullptr);
}

TEST_F(HttpUpdataTest, AnExistingOverlayIsNotDoubled) {
    WaitingLayer* overlay = WaitingLayer::create();
    ASSERT_NE(overlay, nullptr);
    bar_->addChild(overlay, ADD_MENU_LAYER_WAITING_TAG, ADD_MENU_LAYER_WAITING_TAG);
    HttpUpdata::shareHttpUpdata()->updataData();
    // Checked while the request is still open, since the overlay is gone again once the answer has
    // been handled.
    EXPECT_EQ(childrenWithTag(ADD_MENU_LAYER_WAITING_TAG), 1);
    EXPECT_EQ(bar_->getChildByTag(ADD_MENU_LAYER_WAITING_TAG), overlay);
    ASSERT_TRUE(finishRequests());
    EXPECT_EQ(childrenWithTag(ADD_MENU_LAYER_WAITING_TAG), 0);
}

// One way for the request to fail. When stopService is set the stub is shut down before the
// request, so the mode no longer matters.
struct FailureCase {
    const char* name;
    WebStub::Mode mode;
    bool stopService;
};

class HttpUpdataFailureTest : public HttpUpdataTest,
                              public ::testing::WithParamInterface<FailureCase> {};

// Runs once for each failure case. Whatever the cause, the overlay and an open name entry both
// disappear, the tip takes their place and no leaderboard opens.
TEST_P(HttpUpdataFailureTest, OverlayAndNameEntryGiveWayToTheTip) {
    expectWebFailures();
    engine::HttpClient::getInstance()->setTimeouts(1000, 300);
    stub.setMode(WebStub::EVENT_INFO_PATH, GetParam().mode);
    if (GetParam().stopService) stub.stop();
    // A marker that must survive, showing that a failed request does not touch the stored ranking.
    GameData::shareGameData()->getPaihangInfo().my.name = "kept";
    addNameEntry();
    HttpUpdata::shareHttpUpdata()->updataData();
    ASSERT_NE(bar_->getChildByTag(ADD_MENU_LAYER_WAITING_TAG), nullptr);
    ASSERT_TRUE(finishRequests());
    EXPECT_EQ(bar_->getChildByTag(ADD_MENU_LAYER_WAITING_TAG), nullptr);
    EXPECT_EQ(bar_->getChildByTag(ADD_MENU_LAYER_PLAYER_NAME_TAG), nullptr);
    engine::Node* tip = bar_->getChildByTag(ADD_MENU_LAYER_NET_TIP_TAG);
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->getLocalZOrder(), ADD_MENU_LAYER_NET_TIP_TAG);
    // The name entry and the tip are both GetPlayerName objects sharing one static pointer, so
    // closing the first must not leave that pointer empty or aimed at the old window.
    EXPECT_EQ(GetPlayerName::shareGetPlayerName(), tip);
    EXPECT_EQ(GetPlayerName::shareGetPlayerName()->getMode(), PLAYER_NAME_MODE_NET_TIP);
    EXPECT_EQ(bar_->getChildByTag(ADD_MENU_LAYER_RANK_TAG), nullptr);
    EXPECT_EQ(info().my.name, "kept");
    EXPECT_TRUE(log.contains("response failed"));
}

INSTANTIATE_TEST_SUITE_P(Failures, HttpUpdataFailureTest,
                         ::testing::Values(FailureCase{"ServerError", WebStub::Mode::FAIL, false},
                                           FailureCase{"NoService", WebStub::Mode::OK, true},
                                           FailureCase{"NeverAnswers", WebStub::Mode::HANG, false}),
                         [](const ::testing::TestParamInfo<FailureCase>& info) {
                             // The case name becomes part of the test name, so it has to be unique
                             // and made of letters, digits or underscores.
                             return info.param.name;
                         });

TEST_F(HttpUpdataTest, GarbageAnswerStoresNothingButStillEndsTheWait) {
    expectWebFailures();
    stub.setMode(WebStub::EVENT_INFO_PATH, WebStub::Mode::GARBAGE);
    HttpUpdata::shareHttpUpdata()->updataData();
    ASSERT_TRUE(finishRequests());
    // The overlay must go even when the body cannot be used, or the player would be left waiting
    // for good.
    EXPECT_EQ(bar_->getChildByTag(ADD_MENU_LAYER_WAITING_TAG), nullptr);
    EXPECT_TRUE(info().my.name.empty());
}

TEST_F(HttpUpdataTest, AnswerAfterLeavingTheMapStillUpdatesTheBlock) {
    stub.setSlowDelay(std::chrono::milliseconds(50));
    stub.setMode(WebStub::EVENT_INFO_PATH, WebStub::Mode::SLOW);
    HttpUpdata::shareHttpUpdata()->updataData();
    // Replacing the scene while the slow answer is still on its way destroys the menu bar. The
    // answer handler then finds no bar and must still store the data without touching any window.
    runScene(engine::Scene::create());
    step(1);
    ASSERT_EQ(AddMenuLayer::shareAddMenu(), nullptr);
    ASSERT_TRUE(finishRequests());
    EXPECT_EQ(info().my.name, "me");
}

TEST_F(HttpUpdataTest, EveryRequestHasItsOwnClientKeptUntilItsAnswer) {
    HttpUpdata* first = HttpUpdata::shareHttpUpdata();
    first->updataData();
    HttpUpdata* second = HttpUpdata::shareHttpUpdata();
    // The second call returns a new client although the first still has a request running, unlike
    // HttpConnect, which hands out the same object during its request.
    EXPECT_NE(second, first);
    second->updataData();
    step(1);
    ASSERT_TRUE(finishRequests());
    EXPECT_EQ(stub.received(WebStub::EVENT_INFO_PATH).size(), 2u);
    // Two answers arrive, but the second finds the window already open and adds no other.
    EXPECT_EQ(childrenWithTag(ADD_MENU_LAYER_RANK_TAG), 1);
}

}  // namespace
