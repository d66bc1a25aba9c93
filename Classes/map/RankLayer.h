#pragma once

#include <string>

#include "common/PopupLayer.h"

// The leaderboard window on the top bar: the top three, the three around the
// player, the player's own rank and the next target, all from PaihangInfo.
class RankLayer : public PopupLayer {
public:
    static constexpr int BUTTON_CLOSE_TAG = 3;
    static constexpr int BUTTON_RENAME_TAG = 15;
    // The longest answer written to the log whole; a longer one is logged
    // up to this many bytes and then its length.
    static constexpr std::size_t LOGGED_ANSWER_BYTES = 4096;

    // The answer text is only parsed for its "ret" code, which is logged.
    // Null when the layer cannot be initialised.
    static RankLayer* createRankLayer(const std::string& text);

    // (Re)fills every label from PaihangInfo and plays the pop-in again.
    void setView() override;
    // Logs the answer's "ret" code; anything else in it is ignored.
    static void praseJson(const std::string& text);
    static void logAnswer(const std::string& text);

private:
    friend class PopupLayer;
    RankLayer() : PopupLayer("RankLayer") {}

    // Parses the answer, then builds the widget and the dimmer.
    void beforeView() override;
    void uiIn() override;
    void buttonShow() override { showbutton(); }
    void showbutton();
    void onButton(engine::ui::Widget* button) override;
    void closeWindow();
    void setNumber(engine::ui::Widget* ui, const char* name, int value);
    void setName(engine::ui::Widget* ui, const char* name, const std::string& text, bool red);

    std::string text_;
};
