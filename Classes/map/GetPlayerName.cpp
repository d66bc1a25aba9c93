/*
 * Asks the player for a name and sends it, or shows the tip for a failed connection, depending on
 * m_mode. In input mode the field starts with a generated name; confirming stores the name in the
 * game data, covers the top bar with a waiting layer and commits. A successful answer starts the
 * data update. A failed one clears the waiting layer and the name window from the bar and puts up
 * a new window in tip mode. The bar is looked up afresh each time, and each step copes with its
 * absence.
 */
#include "map/GetPlayerName.h"

#include "engine/base/Log.h"
#include "engine/net/HttpClient.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/HttpResponse.h"
#include "engine/ui/Button.h"
#include "engine/ui/SoftKeyboard.h"
#include "engine/ui/TextField.h"
#include "map/AddMenuLayer.h"
#include "shell/CommonUseAction.h"
#include "shell/DefaultPlayerName.h"
#include "shell/GameData.h"
#include "shell/HttpCommit.h"
#include "shell/HttpUpdata.h"
#include "shell/WaitingLayer.h"

using engine::ui::Widget;

GetPlayerName* GetPlayerName::s_instance = nullptr;

GetPlayerName* GetPlayerName::createwith(int mode) {
    // The mode is passed in as a setup step and not set on the finished window, because setView
    // already reads it to choose its panel.
    return createWindow(s_instance, [mode](GetPlayerName* window) { window->m_mode = mode; });
}

GetPlayerName* GetPlayerName::shareGetPlayerName() { return s_instance; }

void GetPlayerName::beforeView() {
    // Only a began touch trembles a button; no click.
    trembleOnTouch(true, false);
    addStandardView("tips_1.json", 0.4f);
}

void GetPlayerName::uiIn() {
    popIn();
    if (Widget* button = findWidget("Button_3")) {
        button->setVisible(true);
        CommonUseAction::buttonTrembleActionForever(button, false);
    }
}

void GetPlayerName::setView() {
    Widget* ui = getUI();
    if (!ui) {
        // Without its layout the window could never be closed.
        engine::log("GetPlayerName: no layout; the window removes itself");
        removeSelfLater(nullptr);
        return;
    }
    // Has to come before the mode is applied: uiIn shows Button_3 and the tip mode hides it again
    // below. In the other order the tip would keep that button.
    uiIn();
    const int mode = m_mode;
    if (mode == PLAYER_NAME_MODE_INPUT) {
        if (Widget* button = PopupShape::find(ui, "Button_0", "GetPlayerName")) {
            CommonUseAction::buttonTrembleActionForever(button, false);
        }
        std::string name = DefaultPlayerName::make();
        if (Widget* panel = PopupShape::find(ui, "Panel_1", "GetPlayerName")) {
            panel->setVisible(true);
        }
        m_textField = PopupShape::findAs<engine::ui::TextField>(ui, "TextField_0", "GetPlayerName");
        if (m_textField) {
            m_textField->setTextColor(engine::Color4B(255, 0, 0, 255));
            m_textField->setFontSize(20);
            m_textField->setMaxLength(NAME_MAX_LENGTH);
            m_textField->setMaxLengthEnabled(true);
            m_textField->setTouchEnabled(true);
            m_textField->setString(name);
        }
    } else if (mode == PLAYER_NAME_MODE_NET_TIP) {
        if (Widget* button = PopupShape::find(ui, "Button_3", "GetPlayerName")) {
            button->setVisible(false);
        }
        if (Widget* button = PopupShape::find(ui, "Button_2", "GetPlayerName")) {
            CommonUseAction::buttonTrembleActionForever(button, false);
        }
        if (Widget* panel = PopupShape::find(ui, "Panel_3", "GetPlayerName")) {
            panel->setVisible(true);
        }
    }
}

void GetPlayerName::showButton() {
    // One list serves both modes, so the buttons are wired whichever panel is showing.
    for (const char* name : {"Button_3", "Button_0", "Button_1", "Button_2"}) wireButton(name);
}

void GetPlayerName::onButton(Widget* button) {
    switch (button->getTag()) {
    case BUTTON_CLOSE_TAG:
        engine::ui::SoftKeyboard::hide();
        closeWithAnimation([this] { closewidow(); });
        break;
    case BUTTON_CONFIRM_TAG:
        confirmName();
        break;
    case BUTTON_CLOSE_NOW_TAG:
    case BUTTON_CLOSE_NOW_OTHER_TAG:
        // These two close without the animation, so the final step is claimed here before the
        // window goes.
        if (beginFinalStep()) closewidow();
        break;
    default:
        break;
    }
}

void GetPlayerName::confirmName() {
    // A missing text field counts as an empty name. An empty name returns before the final step is
    // claimed, so the player can type one and confirm again.
    std::string name = m_textField ? m_textField->getString() : std::string();
    engine::log("name is %s", name.c_str());
    if (name.empty()) {
        engine::log("没有输入名字");
        return;
    }
    if (!beginFinalStep()) return;
    GameData* data = GameData::shareGameData();
    // Stored before the commit is sent, and not taken back here if the connection fails.
    data->setPlayerName(name);
    const std::string& boardName = data->getPaihangInfo().my.name;
    engine::log("SysMenuLayer::touchEvent()   name    === %s", boardName.c_str());
    engine::log("SysMenuLayer::touchEvent()   nameLen === %d", static_cast<int>(boardName.size()));
    engine::ui::SoftKeyboard::hide();
    if (AddMenuLayer* bar = AddMenuLayer::shareAddMenu()) {
        // Any earlier waiting layer goes first, so that no two share the tag and a single removal
        // later clears it.
        if (bar->getChildByTag(ADD_MENU_LAYER_WAITING_TAG)) {
            bar->removeChildByTag(ADD_MENU_LAYER_WAITING_TAG);
        }
        if (WaitingLayer* waiting = WaitingLayer::create()) {
            bar->addChild(waiting, ADD_MENU_LAYER_WAITING_TAG, ADD_MENU_LAYER_WAITING_TAG);
        }
    }
    // The completion holds this window until it has run: its failure path
    // replaces this very window on the top bar.
    engine::RefPtr<GetPlayerName> self(this);
    HttpCommit::shareHttpCommit()->commitData(
        [self](engine::HttpClient* client, engine::HttpResponse* response) {
            self->RequestCompleted(client, response);
        });
}

void GetPlayerName::RequestCompleted(engine::HttpClient*, engine::HttpResponse* response) {
    engine::RefPtr<GetPlayerName> keep(this);
    bool succeeded = false;
    // No response at all counts as a failure, the same as an unsuccessful one.
    if (response) {
        engine::HttpRequest* request = response->getHttpRequest();
        if (request && request->getTag()[0] != '\0') {
            engine::log("%s completed", request->getTag());
        }
        engine::log("response code: %ld", response->getResponseCode());
        succeeded = response->isSucceed();
        if (!succeeded) engine::log("网络连接失败error buffer: %s", response->getErrorBuffer());
    }
    if (succeeded) {
        // Success only starts the update; this method takes down neither the waiting layer nor the
        // window.
        HttpUpdata::shareHttpUpdata()->updataData();
        return;
    }
    AddMenuLayer* bar = AddMenuLayer::shareAddMenu();
    if (!bar) return;
    if (bar->getChildByTag(ADD_MENU_LAYER_WAITING_TAG)) {
        bar->removeChildByTag(ADD_MENU_LAYER_WAITING_TAG);
    }
    if (bar->getChildByTag(ADD_MENU_LAYER_PLAYER_NAME_TAG)) {
        bar->removeChildByTag(ADD_MENU_LAYER_PLAYER_NAME_TAG);
    }
    // The tip gets a tag of its own, so removing the name window by its tag does not touch it.
    if (GetPlayerName* tip = GetPlayerName::createwith(PLAYER_NAME_MODE_NET_TIP)) {
        bar->addChild(tip, ADD_MENU_LAYER_NET_TIP_TAG, ADD_MENU_LAYER_NET_TIP_TAG);
    }
}

void GetPlayerName::closewidow() { removeFromParent(); }
