/*
 * Shows the leaderboard window. The scores, ranks and names come from the PaihangInfo held by
 * GameData; the answer text passed in at creation feeds only the log. beforeView parses and logs
 * that text and adds the layout, then setView pops the window in and fills the labels by widget
 * name. From there onButton either opens the name entry on the top bar or closes the window.
 */
#include "map/RankLayer.h"

#include <cstdio>

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include "engine/base/JsonDocument.h"
#include "engine/base/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAtlas.h"
#include "map/AddMenuLayer.h"
#include "map/GetPlayerName.h"
#include "shell/GameData.h"

using engine::ui::Widget;

namespace {

const engine::Color4B RED(255, 0, 0, 255);
const engine::Color4B WHITE(255, 255, 255, 255);

}  // namespace

RankLayer* RankLayer::createRankLayer(const std::string& text) {
    // The text is stored through the setup callback because beforeView already reads text_ while
    // the window is being made. The window keeps its own copy, so the caller's string need not
    // outlive this call.
    return createWindow<RankLayer>([&text](RankLayer* window) { window->text_ = text; });
}

void RankLayer::beforeView() {
    // Only a began touch trembles a button; no click.
    trembleOnTouch(true, false);
    // The result of the parse is not kept: an answer that is broken or carries an error code still
    // leads to the window being built below.
    praseJson(text_);
    logAnswer(text_);
    addStandardView("rank_1.json", 0.5f);
}

// A long answer is cut at a character boundary: its head and its length are
// enough to tell what came, and the log stays one short line.
void RankLayer::logAnswer(const std::string& text) {
    if (text.size() <= LOGGED_ANSWER_BYTES) {
        engine::log("从服务器得到的数据为%s", text.c_str());
        return;
    }
    // The text is longer than the limit here, so text[cut] exists. UTF-8 continuation bytes have
    // 10 as their top bits; if byte 4096 is the second byte of a character, cut steps back to 4095
    // and the head ends just before that character.
    std::size_t cut = LOGGED_ANSWER_BYTES;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    std::string head = text.substr(0, cut);
    engine::log("从服务器得到的数据为%s... (%zu bytes)", head.c_str(), text.size());
}

void RankLayer::praseJson(const std::string& text) {
    engine::JsonDocument parsed(text.size());
    rapidjson::Document& document = parsed.get();
    // Iterative, as every web answer is read: nesting costs heap, not stack.
    document.Parse<rapidjson::kParseIterativeFlag>(text.data(), text.size());
    if (document.HasParseError()) {
        engine::log("GetParseError %s\n", rapidjson::GetParseError_En(document.GetParseError()));
        return;
    }
    // The object test must come first, since rapidjson allows HasMember on objects only.
    if (!document.IsObject() || !document.HasMember("ret")) return;
    const rapidjson::Value& ret = document["ret"];
    // GetInt may only be called on a value that fits an int; a "ret" of 1.5 or "0" in quotes ends
    // here.
    if (!ret.IsInt()) {
        engine::log("RankLayer: \"ret\" is not an integer; ignored");
        return;
    }
    engine::log("ret is %d", ret.GetInt());
    if (ret.GetInt() == 0) {
        engine::log("0 数据提交成功");
    } else {
        // Any code other than 0 logs the whole list of meanings; the line "ret is" above tells
        // which one applies.
        engine::log(
            "1 错误 2 名字含敏感字 3 未注册 4 分数错误 可能作弊 5 黑名单 6 没有进行中的活动 "
            "7 没有领奖中的活动。。。。。。。。");
    }
}

void RankLayer::uiIn() {
    popIn();
    trembleOnce({"Button_0", "Button_1"});
}

void RankLayer::setView() {
    Widget* ui = getUI();
    if (!ui) {
        // Without its layout the window could never be closed.
        if (!isFinished()) removeSelfLater(nullptr);
        return;
    }
    uiIn();
    const PaihangInfo& info = GameData::shareGameData()->getPaihangInfo();
    // The label numbers follow the layout, not the data: the three rows around the player use the
    // pairs 6 and 7, 8 and 9, 10 and 11, with the rank first and the score second.
    setNumber(ui, "AtlasLabel_3", info.top[0].score);
    setNumber(ui, "AtlasLabel_4", info.top[1].score);
    setNumber(ui, "AtlasLabel_5", info.top[2].score);
    setNumber(ui, "AtlasLabel_7", info.range[0].score);
    setNumber(ui, "AtlasLabel_9", info.range[1].score);
    setNumber(ui, "AtlasLabel_11", info.range[2].score);
    setNumber(ui, "AtlasLabel_6", info.range[0].rank);
    setNumber(ui, "AtlasLabel_8", info.range[1].rank);
    setNumber(ui, "AtlasLabel_10", info.range[2].rank);
    setNumber(ui, "AtlasLabel_0", info.my.rank);
    setNumber(ui, "AtlasLabel_2", info.nextAdd);
    setNumber(ui, "AtlasLabel_1", info.nextOver);
    const char* const topNames[] = {"Label_0", "Label_1", "Label_2"};
    const char* const rangeNames[] = {"Label_3", "Label_4", "Label_5"};
    for (int i = 0; i < 3; ++i) {
        // The player's row is found by rank, not by name: with my.rank at 2, a row whose rank is 2
        // turns red, here and in the list around the player.
        setName(ui, topNames[i], info.top[i].name, info.top[i].rank == info.my.rank);
    }
    for (int i = 0; i < 3; ++i) {
        setName(ui, rangeNames[i], info.range[i].name, info.range[i].rank == info.my.rank);
    }
    setName(ui, "Label_6", info.my.name, true);
}

void RankLayer::setNumber(Widget* ui, const char* name, int value) {
    auto* label = PopupShape::findAs<engine::ui::TextAtlas>(ui, name, "RankLayer");
    if (!label) return;
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%d", value);
    label->setString(buffer);
}

void RankLayer::setName(Widget* ui, const char* name, const std::string& text, bool red) {
    auto* label = PopupShape::findAs<engine::ui::Text>(ui, name, "RankLayer");
    if (!label) return;
    // White is set explicitly too, because setView can run again and a label may still be red from
    // the previous fill.
    label->setTextColor(red ? RED : WHITE);
    label->setString(text);
}

void RankLayer::showbutton() {
    wireButton("Button_1");
    wireButton("Button_0");
}

void RankLayer::onButton(Widget* button) {
    if (!getUI()) return;
    if (button->getTag() == BUTTON_RENAME_TAG) {
        AddMenuLayer* bar = AddMenuLayer::shareAddMenu();
        // Allows one name window at a time on the bar. Its tag, which also serves as its z order
        // below, is what this test looks for.
        if (!bar || bar->getChildByTag(ADD_MENU_LAYER_PLAYER_NAME_TAG)) return;
        if (GetPlayerName* entry = GetPlayerName::createwith(PLAYER_NAME_MODE_INPUT)) {
            bar->addChild(entry, ADD_MENU_LAYER_PLAYER_NAME_TAG, ADD_MENU_LAYER_PLAYER_NAME_TAG);
        }
    } else if (button->getTag() == BUTTON_CLOSE_TAG) {
        closeWithAnimation([this] { closeWindow(); });
    }
}

void RankLayer::closeWindow() { removeWindow(); }
