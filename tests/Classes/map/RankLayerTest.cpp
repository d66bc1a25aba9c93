/*
 * Opens the leaderboard window on a menu bar and checks what it shows, what it logs and when its
 * buttons work. The labels are filled from the shared game data, so a test sets `getPaihangInfo()`
 * before `openOnBar`, while the answer string passed in decides the log lines. Widgets are then
 * looked up by name under the window's `POPUP_UI_TAG` child. Time moves only through `step`, so
 * the tests on buttons first step past the pop-in before they tap.
 */
#include <gtest/gtest.h>

#include <string>

#include "common/PopupShape.h"
#include "engine/ui/Helper.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAtlas.h"
#include "map/AddMenuLayer.h"
#include "map/GetPlayerName.h"
#include "map/RankLayer.h"
#include "tests/Classes/shell/GameFixture.h"

namespace {

// The buttons work from frame 67 on: a tap after 66 frames is still ignored, as
// `ButtonsWaitForThePopIn` checks.
constexpr int POP_IN_FRAMES = 67;
constexpr int CLOSE_FRAMES = 18;
const engine::Color4B RED(255, 0, 0, 255);
const engine::Color4B WHITE(255, 255, 255, 255);

std::string repeated(const std::string& text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += text;
    return out;
}

class RankLayerTest : public testsupport::GameFixture {
protected:
    // Builds a new bar, runs it and hangs the window on it, with one constant as both z-order and
    // tag so that tests can find the window again. A null window fails the expectation here but is
    // still returned, so callers that use it should assert on it first.
    RankLayer* openOnBar(const std::string& answer = "{\"ret\":0}") {
        bar_ = AddMenuLayer::createAddMenu();
        runWith(bar_);
        RankLayer* rank = RankLayer::createRankLayer(answer);
        EXPECT_NE(rank, nullptr);
        if (rank) bar_->addChild(rank, ADD_MENU_LAYER_RANK_TAG, ADD_MENU_LAYER_RANK_TAG);
        return rank;
    }

    static engine::ui::Widget* widget(RankLayer* rank, const char* name) {
        return engine::ui::Helper::seekWidgetByName(rank->getChildByTag(POPUP_UI_TAG), name);
    }
    // A widget that is absent or of another type gives "<missing>", because the cast yields null;
    // the comparison then fails with a readable text instead of a crash.
    static std::string number(RankLayer* rank, const char* name) {
        auto* label = dynamic_cast<engine::ui::TextAtlas*>(widget(rank, name));
        return label ? label->getString() : "<missing>";
    }
    static engine::ui::Text* text(RankLayer* rank, const char* name) {
        return dynamic_cast<engine::ui::Text*>(widget(rank, name));
    }

    // Points to the bar of the latest `openOnBar` call. A test that opens several windows reaches
    // only the last one through it.
    AddMenuLayer* bar_ = nullptr;
};

TEST_F(RankLayerTest, FillsEveryLabelFromTheLeaderboardBlock) {
    PaihangInfo& info = data()->getPaihangInfo();
    info.top[0] = {"甲", 900, 1};
    info.top[1] = {"乙", 800, 2};
    info.top[2] = {"丙", 700, 3};
    info.range[0] = {"丁", 310, 6};
    info.range[1] = {"me", 300, 7};
    info.range[2] = {"戊", 290, 8};
    info.my = {"me", 300, 7};
    info.nextAdd = 11;
    info.nextOver = 2;
    RankLayer* rank = openOnBar();
    ASSERT_NE(rank, nullptr);
    struct Number {
        const char* name;
        const char* value;
    };
    // The three `range` rows use a label pair each, rank first and then score: 6 and 310, 7 and
    // 300, 8 and 290. The last line holds the player's own rank 7, then `nextAdd` 11 and
    // `nextOver` 2.
    const Number numbers[] = {
        {"AtlasLabel_3", "900"}, {"AtlasLabel_4", "800"}, {"AtlasLabel_5", "700"},
        {"AtlasLabel_6", "6"},   {"AtlasLabel_7", "310"}, {"AtlasLabel_8", "7"},
        {"AtlasLabel_9", "300"}, {"AtlasLabel_10", "8"},  {"AtlasLabel_11", "290"},
        {"AtlasLabel_0", "7"},   {"AtlasLabel_2", "11"},  {"AtlasLabel_1", "2"}};
    for (const Number& n : numbers) EXPECT_EQ(number(rank, n.name), n.value) << n.name;
    struct Name {
        const char* label;
        const char* text;
        bool red;
    };
    // A row is red when its rank equals the player's. Here that is rank 7 in the middle `range`
    // row, and the player's own label is red too; ranks 1, 2, 3, 6 and 8 stay white.
    const Name names[] = {{"Label_0", "甲", false}, {"Label_1", "乙", false},
                          {"Label_2", "丙", false}, {"Label_3", "丁", false},
                          {"Label_4", "me", true},  {"Label_5", "戊", false},
                          {"Label_6", "me", true}};
    for (const Name& n : names) {
        engine::ui::Text* label = text(rank, n.label);
        ASSERT_NE(label, nullptr) << n.label;
        EXPECT_EQ(label->getString(), n.text) << n.label;
        EXPECT_EQ(label->getTextColor(), n.red ? RED : WHITE) << n.label;
    }
}

// Defaults: every rank is 0, so while the player's is 0 too every row is red.
TEST_F(RankLayerTest, DefaultRowsAreRedWhileAllRanksAreZero) {
    data()->getPaihangInfo() = PaihangInfo();
    RankLayer* rank = openOnBar();
    EXPECT_EQ(text(rank, "Label_2")->getString(), "XXX");
    for (const char* name : {"Label_0", "Label_3", "Label_5"}) {
        EXPECT_EQ(text(rank, name)->getTextColor(), RED) << name;
    }
}

TEST_F(RankLayerTest, ShapeAndTheRetCodeInTheLog) {
    struct Case {
        std::string answer;
        const char* line;
    };
    // A null `line` means that no particular result line is checked for that answer. A readable
    // `ret` logs a result line, a `ret` of the wrong type is ignored, and broken or very deeply
    // nested text ends in a parse error. The window must open in each case.
    const Case cases[] = {
        {"{\"ret\":0}", "0 数据提交成功"},
        {"{\"ret\":3}",
         "1 错误 2 名字含敏感字 3 未注册 4 分数错误 可能作弊 5 黑名单 6 "
         "没有进行中的活动 7 没有领奖中的活动。。。。。。。。"},
        {"{\"ret\":\"0\"}", "RankLayer: \"ret\" is not an integer; ignored"},
        {"{\"ret\":", "GetParseError Invalid value.\n"},
        {"[1,2]", nullptr},
        {"\xff\xfe not json", "GetParseError Invalid value.\n"},
        {std::string(100'000, '['), "GetParseError Invalid value.\n"},
        {repeated("{\"a\":", 30'000), "GetParseError Invalid value.\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        // Without this, a line logged for an earlier answer could satisfy the check for the
        // present one.
        log.clear();
        RankLayer* rank = openOnBar(c.answer);
        ASSERT_NE(rank, nullptr);
        if (c.line) {
            EXPECT_TRUE(log.contains(c.line));
        }
        // A long answer is logged by its first 4 KiB and its length.
        const std::string logged =
            c.answer.size() <= 4096
                ? c.answer
                : c.answer.substr(0, 4096) + "... (" + std::to_string(c.answer.size()) + " bytes)";
        EXPECT_TRUE(log.contains("从服务器得到的数据为" + logged));
        engine::Node* ui = rank->getChildByTag(POPUP_UI_TAG);
        engine::Node* dimmer = rank->getChildByTag(POPUP_MASK_TAG);
        ASSERT_TRUE(ui && dimmer);
        EXPECT_EQ(ui->getLocalZOrder(), 2);
        EXPECT_EQ(dimmer->getLocalZOrder(), 1);
        EXPECT_EQ(dimmer->getOpacity(), 50);
    }
    // The dimmer starts at opacity 50 and has reached 150 after 30 frames. Only the last case's
    // window is stepped, so it is fetched again through `bar_`.
    step(30);
    engine::Node* dimmer =
        bar_->getChildByTag(ADD_MENU_LAYER_RANK_TAG)->getChildByTag(POPUP_MASK_TAG);
    EXPECT_EQ(dimmer->getOpacity(), 150);
}

TEST_F(RankLayerTest, ALongAnswerIsLoggedUpToItsHeadAndItsLength) {
    const std::size_t limit = RankLayer::LOGGED_ANSWER_BYTES;
    struct Case {
        std::string answer;
        std::size_t logged;  // bytes of the answer in the log line
    };
    // Exactly the limit; a three-byte "排" across the limit; 16 MiB.
    const std::string wide = "{\"ret\":0,\"x\":\"" + std::string(limit - 15, 'a') + "排排\"}";
    const Case cases[] = {
        {"{\"ret\":0,\"x\":\"" + std::string(limit - 16, 'a') + "\"}", limit},
        {wide, limit - 1},
        {"{\"ret\":0,\"x\":\"" + std::string(16 << 20, 'a') + "\"}", limit},
    };
    // Guards the byte count above: 14 bytes of opening text, `limit - 16` letters and 2 closing
    // bytes make exactly `limit`, the longest answer logged without a length note.
    ASSERT_EQ(cases[0].answer.size(), limit);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer.size());
        log.clear();
        ASSERT_NE(openOnBar(c.answer), nullptr);
        std::string head = "从服务器得到的数据为" + c.answer.substr(0, c.logged);
        if (c.answer.size() <= limit) {
            EXPECT_TRUE(log.contains(head));
        } else {
            EXPECT_TRUE(log.contains(head + "... (" + std::to_string(c.answer.size()) + " bytes)"));
        }
        // The shortened text is for the log only. The head of a long answer is not complete JSON,
        // so this line can appear only if the whole answer was parsed.
        EXPECT_TRUE(log.contains("0 数据提交成功"));
    }
}

TEST_F(RankLayerTest, RenameOpensTheNameEntryAboveAndCloseRemovesTheWindow) {
    RankLayer* rank = openOnBar();
    step(POP_IN_FRAMES);
    tapOn(widget(rank, "Button_0"));
    engine::Node* entry = bar_->getChildByTag(ADD_MENU_LAYER_PLAYER_NAME_TAG);
    ASSERT_NE(dynamic_cast<GetPlayerName*>(entry), nullptr);
    EXPECT_EQ(bar_->getChildByTag(ADD_MENU_LAYER_RANK_TAG), rank);
    // The name entry lies above the rank window, so it is removed before the tap meant for
    // `Button_1`.
    entry->removeFromParent();

    tapOn(widget(rank, "Button_1"));
    // One frame short of the close animation the window must still be there; the next single frame
    // removes it.
    step(CLOSE_FRAMES - 1);
    EXPECT_EQ(bar_->getChildByTag(ADD_MENU_LAYER_RANK_TAG), rank);
    step(1);
    EXPECT_EQ(bar_->getChildByTag(ADD_MENU_LAYER_RANK_TAG), nullptr);
}

TEST_F(RankLayerTest, ButtonsWaitForThePopIn) {
    RankLayer* rank = openOnBar();
    step(POP_IN_FRAMES - 1);
    tapOn(widget(rank, "Button_1"));
    // Covers the one frame left of the pop-in and a full close of 18 frames, with one to spare. A
    // tap that had been kept for later would have closed the window by then.
    step(CLOSE_FRAMES + 2);
    EXPECT_EQ(bar_->getChildByTag(ADD_MENU_LAYER_RANK_TAG), rank);
}

}  // namespace
