#include "map/GameNotice.h"

#include "engine/base/Log.h"
#include "engine/ui/Button.h"
#include "shell/CommonUseAction.h"
#include "shell/PopupShape.h"

using engine::ui::Widget;

GameNotice* GameNotice::createGameNotice() {
    GameNotice* window = new GameNotice();
    if (!window->init()) {
        window->release();
        return nullptr;
    }
    window->autorelease();
    return window;
}

bool GameNotice::init() {
    if (!engine::Layer::init()) return false;
    setView();
    return true;
}

void GameNotice::setView() {
    PopupShape::addNotice(this, "notice_1.json");
    uiIn();
}

void GameNotice::uiIn() {
    Widget* ui = PopupShape::widgetAt(this, POPUP_NOTICE_UI_TAG);
    if (!ui) {
        engine::log("GameNotice: no layout; the window removes itself");
        scheduleOnce([this](float) { closeWindow(); }, 0, "GameNotice::closeWindow");
        return;
    }
    CommonUseAction::windowTrembleAction(ui, this, &GameNotice::buttonShow);
}

void GameNotice::buttonShow() {
    Widget* ui = PopupShape::widgetAt(this, POPUP_NOTICE_UI_TAG);
    for (const char* name : {"Button_1", "Button_0"}) {
        auto* button = PopupShape::findAs<engine::ui::Button>(ui, name, "GameNotice");
        if (!button) continue;
        button->setPressedActionEnabled(true);
        button->addTouchEventListener(
            [this](engine::Ref* sender, Widget::TouchEventType type) { touchEvent(sender, type); });
        CommonUseAction::buttonTrembleActionForever(button, false);
    }
}

void GameNotice::touchEvent(engine::Ref* sender, Widget::TouchEventType type) {
    auto* button = dynamic_cast<Widget*>(sender);
    if (!button || closing_) return;
    if (type == Widget::TouchEventType::BEGAN || type == Widget::TouchEventType::CANCELED) {
        CommonUseAction::buttonTrembleActionForever(button, false);
        return;
    }
    if (type != Widget::TouchEventType::ENDED) return;
    if (button->getTag() == BUTTON_GIFT_TAG) {
        engine::log("GameNotice: gift pack 41 is not built yet");
    } else if (button->getTag() == BUTTON_CLOSE_TAG) {
        closing_ = true;
        CommonUseAction::closeWindowTrembleAction(PopupShape::widgetAt(this, POPUP_NOTICE_UI_TAG),
                                                  this, &GameNotice::closeWindow);
    }
}

void GameNotice::closeWindow() {
    removeAllChildren();
    removeFromParent();
}
