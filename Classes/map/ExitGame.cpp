/*
 * Asks before the game is ended. Either button plays the closing animation first; cancel then just
 * removes the window, while quit also ends the director.
 */
#include "map/ExitGame.h"

#include "engine/base/Log.h"
#include "engine/scene/Director.h"

ExitGame* ExitGame::createExitGame() { return createWindow<ExitGame>(); }

void ExitGame::setView() {
    engine::log("ExitGame::setView()");
    // Acts on release only: no squash, no click.
    setTrembleOnTouch(false);
    addNoticeView("exit_1.json");
    uiIn();
}

void ExitGame::uiIn() {
    if (!getUI()) {
        engine::log("ExitGame: no layout; the window removes itself");
        // Without a layout there is no button to close the window with. The removal is put off
        // because setView is still running when this is reached.
        removeSelfLater(nullptr);
        return;
    }
    popIn();
}

void ExitGame::buttonShow() {
    wireButton("Button_3");
    wireButton("Button_4");
}

void ExitGame::onButton(engine::ui::Widget* button) {
    if (button->getTag() == BUTTON_CANCEL_TAG) {
        closeWithAnimation([this] { closeWindow(); });
    } else if (button->getTag() == BUTTON_QUIT_TAG) {
        closeWithAnimation([this] { closeWindowAndEnd(); });
    }
}

void ExitGame::closeWindow() { removeWindow(); }

void ExitGame::closeWindowAndEnd() {
    closeWindow();
    engine::Director::getInstance()->end();
}
