#pragma once

#include <string>

#include "common/PopupLayer.h"

// The tutorial card of a level, shown before play starts: one panel of its
// layout chosen by the level, with the mascot beside it. Closing it starts
// play and, on the levels that teach a prop, hands over to the spotlight
// tutorial.
class TeachLayer : public PopupLayer {
public:
    static constexpr const char* LAYOUT_FILE = "teach.json";
    static constexpr const char* MASCOT_FILE = "pangding.ExportJson";
    static constexpr int UI_TAG = 0;
    static constexpr int BUTTON_CLOSE_TAG = 2;

    static TeachLayer* createTeachLayer();
    // The panel of a level's card.
    static std::string getStringByStage(int level);

private:
    friend class PopupLayer;
    TeachLayer() : PopupLayer("TeachLayer") {}

    void setView() override;
    void uiIn() override;
    void buttonShow() override;
    void onButton(engine::ui::Widget* button) override;
    void closeWindow();
    // Play starts, and the spotlight step of the level when it has one.
    static void startPlay();
};
