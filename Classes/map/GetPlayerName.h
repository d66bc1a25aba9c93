#pragma once

#include "common/PopupLayer.h"

namespace engine {
class HttpClient;
class HttpResponse;
namespace ui {
class TextField;
}
}  // namespace engine

// Modes of the player-name window.
constexpr int PLAYER_NAME_MODE_INPUT = 1;
constexpr int PLAYER_NAME_MODE_NET_TIP = 3;

// A small window on the top bar: the leaderboard name entry (confirming
// stores and commits the name, then asks for the leaderboard) or the
// network-failure tip.
class GetPlayerName : public PopupLayer {
public:
    static constexpr int BUTTON_CONFIRM_TAG = 5;
    static constexpr int BUTTON_CLOSE_NOW_TAG = 8;
    static constexpr int BUTTON_CLOSE_NOW_OTHER_TAG = 11;
    static constexpr int BUTTON_CLOSE_TAG = 12;
    static constexpr int NAME_MAX_LENGTH = 6;

    // The open instance is set before it builds; null when it cannot be made.
    static GetPlayerName* createwith(int mode);
    static GetPlayerName* shareGetPlayerName();

    // Removes the window at once.
    void closewidow();
    // The end of the name commit.
    void RequestCompleted(engine::HttpClient* client, engine::HttpResponse* response);

    int getMode() const { return m_mode; }
    engine::ui::TextField* getTextField() const { return m_textField; }

private:
    friend class PopupLayer;
    GetPlayerName() : PopupLayer("GetPlayerName") {}

    // Builds the widget and the dimmer.
    void beforeView() override;
    // Fills the widget for the mode and pops it in.
    void setView() override;
    void uiIn() override;
    void buttonShow() override { showButton(); }
    void showButton();
    void onButton(engine::ui::Widget* button) override;
    void confirmName();

    int m_mode = PLAYER_NAME_MODE_INPUT;
    engine::ui::TextField* m_textField = nullptr;  // inside the layout widget

    static GetPlayerName* s_instance;
};
