#pragma once

#include "common/PopupLayer.h"

namespace engine::ui {
class PageView;
}

// The title's help window: two tabs, a single panel and a page view of help
// pages with wrapping previous and next buttons and a page number. While it
// is open the title's start button does not pulse.
class HelpLayer : public PopupLayer {
public:
    static constexpr const char* LAYOUT_FILE = "help.json";
    static constexpr int BUTTON_FIRST_TAB_TAG = 1;
    static constexpr int BUTTON_CLOSE_TAG = 3;
    static constexpr int BUTTON_SECOND_TAB_TAG = 4;
    static constexpr int BUTTON_PREVIOUS_TAG = 5;
    static constexpr int BUTTON_NEXT_TAG = 6;
    // Tab states of showWindowState.
    static constexpr int STATE_FIRST_TAB = 0;
    static constexpr int STATE_SECOND_TAB = 1;

    static HelpLayer* createHelp();

    // The page the page view last reported.
    int getPageIndex() const { return pageIndex_; }

private:
    friend class PopupLayer;
    HelpLayer() : PopupLayer("HelpLayer") {}

    void setView() override;
    void uiIn() override;
    void buttonShow() override;
    void onButton(engine::ui::Widget* button) override;
    void showWindowState(int state);
    void pageViewEvent();
    // Scrolls `step` pages on from the reported page, wrapping at both ends.
    void turnPage(int step);
    void closeWindow();
    engine::ui::PageView* pageView() const;
    // The title's start button pulses again once no help window is on it.
    static void restartTitlePulse();

    int pageIndex_ = 0;
};
