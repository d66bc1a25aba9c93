#include "map/ExitGame.h"

#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/ui/Button.h"
#include "shell/CommonUseAction.h"
#include "shell/PopupShape.h"

using engine::ui::Widget;

ExitGame* ExitGame::createExitGame() {
    ExitGame* window = new ExitGame();
    return engine::finishCreate(window, window->init());
}

bool ExitGame::init() {
    if (!engine::Layer::init()) return false;
    setView();
    return true;
}

void ExitGame::setView() {
    engine::log("ExitGame::setView()");
    PopupShape::addNotice(this, "exit_1.json");
    uiIn();
}

void ExitGame::uiIn() {
    Widget* ui = PopupShape::widgetAt(this, POPUP_NOTICE_UI_TAG);
    if (!ui) {
        engine::log("ExitGame: no layout; the window removes itself");
        scheduleOnce([this](float) { closeWindow(); }, 0, "ExitGame::closeWindow");
        return;
    }
    CommonUseAction::windowTrembleAction(ui, this, &ExitGame::buttonShow);
}

void ExitGame::buttonShow() {
    Widget* ui = PopupShape::widgetAt(this, POPUP_NOTICE_UI_TAG);
    for (const char* name : {"Button_3", "Button_4"}) {
        auto* button = PopupShape::findAs<engine::ui::Button>(ui, name, "ExitGame");
        if (!button) continue;
        button->setPressedActionEnabled(true);
        button->addTouchEventListener(
            [this](engine::Ref* sender, Widget::TouchEventType type) { touchEvent(sender, type); });
    }
}

void ExitGame::touchEvent(engine::Ref* sender, Widget::TouchEventType type) {
    auto* button = dynamic_cast<Widget*>(sender);
    if (!button || closing_ || type != Widget::TouchEventType::ENDED) return;
    Widget* ui = PopupShape::widgetAt(this, POPUP_NOTICE_UI_TAG);
    if (button->getTag() == BUTTON_CANCEL_TAG) {
        closing_ = true;
        CommonUseAction::closeWindowTrembleAction(ui, this, &ExitGame::closeWindow);
    } else if (button->getTag() == BUTTON_QUIT_TAG) {
        closing_ = true;
        CommonUseAction::closeWindowTrembleAction(ui, this, &ExitGame::closeWindowAndEnd);
    }
}

void ExitGame::closeWindow() {
    removeAllChildren();
    removeFromParent();
}

void ExitGame::closeWindowAndEnd() {
    closeWindow();
    engine::Director::getInstance()->end();
}
