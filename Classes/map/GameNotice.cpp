#include "map/GameNotice.h"

#include "engine/base/Log.h"

GameNotice* GameNotice::createGameNotice() { return createWindow<GameNotice>(); }

void GameNotice::setView() {
    addNoticeView("notice_1.json");
    uiIn();
}

void GameNotice::uiIn() {
    if (!getUI()) {
        engine::log("GameNotice: no layout; the window removes itself");
        removeSelfLater(nullptr);
        return;
    }
    popIn();
}

void GameNotice::buttonShow() {
    for (const char* name : {"Button_1", "Button_0"}) wireButton(name);
    trembleOnce({"Button_1", "Button_0"});
}

void GameNotice::onButton(engine::ui::Widget* button) {
    if (button->getTag() == BUTTON_GIFT_TAG) {
        engine::log("GameNotice: gift pack 41 is not built yet");
    } else if (button->getTag() == BUTTON_CLOSE_TAG) {
        closeWithAnimation([this] { closeWindow(); });
    }
}

void GameNotice::closeWindow() { removeWindow(); }
