/*
 * Builds the title's help window and switches it between two tabs by changing the z order and
 * visibility of widgets the layout already holds. setView loads the layout, applies the second
 * tab's state and hands over to uiIn, which resets the page number, listens to the page view and
 * wires the buttons. Presses then arrive in onButton. A page press only starts a scroll; the page
 * view's event later writes the index and the number back, so the two stay in step with what is
 * shown.
 */
#include "map/HelpLayer.h"

#include <cstdio>
#include <iterator>

#include "engine/base/Log.h"
#include "engine/ui/PageView.h"
#include "engine/ui/TextAtlas.h"
#include "map/CoverLayer.h"
#include "shell/CommonUseAction.h"

using engine::ui::Widget;

namespace {

constexpr float DIMMER_FADE_SECONDS = 0.4f;

enum class Shown { KEEP, YES, NO };

struct TabPlace {
    const char* name;
    int z;  // KEEP_Z leaves it as it is
    Shown shown;
};

// Can serve as a marker because no row in either table asks for a real z of -1.
constexpr int KEEP_Z = -1;

// The z and visibility of the widgets in each tab: the front tab button lies
// above the frame "Image_0", the other one beneath it.
const TabPlace FIRST_TAB[] = {
    {"Button_0", 4, Shown::KEEP},    {"Button_2", 0, Shown::KEEP},
    {"Button_1", 3, Shown::KEEP},    {"Image_0", 1, Shown::KEEP},
    {"Panel_19", 2, Shown::YES},     {"PageView_0", KEEP_Z, Shown::NO},
    {"Panel_20", KEEP_Z, Shown::NO},
};
// Names the same seven widgets as the first table, though in another order. A widget left out of
// one table would keep the state the other tab gave it.
const TabPlace SECOND_TAB[] = {
    {"Button_0", 0, Shown::KEEP}, {"Button_2", 4, Shown::KEEP},    {"Button_1", 3, Shown::KEEP},
    {"Image_0", 1, Shown::KEEP},  {"Panel_19", KEEP_Z, Shown::NO}, {"PageView_0", 2, Shown::YES},
    {"Panel_20", 2, Shown::YES},
};
// showWindowState takes its loop bound from FIRST_TAB for both tables, so a shorter second table
// would be read past its end.
static_assert(std::size(FIRST_TAB) == std::size(SECOND_TAB));

const char* const BUTTONS[] = {"Button_1", "Button_0", "Button_2", "Button_3", "Button_4"};

}  // namespace

HelpLayer* HelpLayer::createHelp() { return createWindow<HelpLayer>(); }

void HelpLayer::setView() {
    setClickOnRelease(true);
    // The layout stands where its own rectangle lies, over the dimmer.
    Widget* ui = addBareView(LAYOUT_FILE, 2, POPUP_UI_TAG, true);
    PopupShape::addFadingDimmer(this, DIMMER_FADE_SECONDS);
    if (!ui) {
        // Without its pages the window goes again, and the title pulses on.
        removeSelfLater([] { restartTitlePulse(); });
        return;
    }
    // The window opens on the help pages: this state hides Panel_19 and shows PageView_0 and
    // Panel_20 before the pop-in starts.
    showWindowState(STATE_SECOND_TAB);
    uiIn();
}

void HelpLayer::uiIn() {
    Widget* ui = getUI();
    if (!ui) return;
    pageIndex_ = 0;
    if (auto* number = dynamic_cast<engine::ui::TextAtlas*>(findWidget("AtlasLabel_1"))) {
        number->setString("1");
    }
    // After the reset to 0 above, these events are what moves pageIndex_. Without the listener the
    // arrows would keep counting from the first page.
    if (engine::ui::PageView* pages = pageView()) {
        pages->setClippingEnabled(true);
        pages->addEventListener(
            [this](engine::Ref*, engine::ui::PageView::EventType) { pageViewEvent(); });
    }
    if (Widget* first = findWidget("Panel_19")) first->setVisible(false);
    if (Widget* frame = findWidget("Panel_20")) frame->setVisible(true);
    CommonUseAction::windowTrembleAction(ui, nullptr);
    // Wired at once: the buttons take presses during the pop-in.
    buttonShow();
}

void HelpLayer::buttonShow() {
    for (const char* name : BUTTONS) {
        wireButton(name);
        trembleOnce({name});
    }
}

engine::ui::PageView* HelpLayer::pageView() const {
    return PopupShape::findAs<engine::ui::PageView>(getUI(), "PageView_0", windowName());
}

// Applies one table row by row. Going to the first tab, Button_0 rises to z 4 and Button_2 drops
// to 0, beneath Image_0 at 1, while PageView_0 is hidden and keeps its z.
void HelpLayer::showWindowState(int state) {
    if (!getUI()) return;
    const TabPlace* places = state == STATE_FIRST_TAB ? FIRST_TAB : SECOND_TAB;
    for (std::size_t i = 0; i < std::size(FIRST_TAB); ++i) {
        const TabPlace& place = places[i];
        Widget* widget = findWidget(place.name);
        // A widget missing from the layout is passed over, so the rest of the tab still switches.
        if (!widget) continue;
        if (place.z != KEEP_Z) widget->setLocalZOrder(place.z);
        if (place.shown != Shown::KEEP) widget->setVisible(place.shown == Shown::YES);
    }
}

void HelpLayer::onButton(Widget* button) {
    int tag = button->getTag();
    switch (tag) {
    case BUTTON_FIRST_TAB_TAG:
    case BUTTON_SECOND_TAB_TAG:
        CommonUseAction::buttonTrembleActionForever(button, false);
        showWindowState(tag == BUTTON_FIRST_TAB_TAG ? STATE_FIRST_TAB : STATE_SECOND_TAB);
        break;
    case BUTTON_CLOSE_TAG:
        if (!getUI()) return;
        CommonUseAction::buttonTrembleActionForever(button, false);
        // Removal is handed over as a callback, so the window stays in place for its closing
        // animation.
        closeWithAnimation([this] { closeWindow(); });
        break;
    case BUTTON_PREVIOUS_TAG:
    case BUTTON_NEXT_TAG:
        CommonUseAction::buttonTrembleActionForever(button, false);
        turnPage(tag == BUTTON_NEXT_TAG ? 1 : -1);
        break;
    default:
        break;
    }
}

// Only starts the scroll: the index follows the page view's report, so two
// presses before a turn ends aim at the same page.
void HelpLayer::turnPage(int step) {
    engine::ui::PageView* pages = pageView();
    if (!pages) return;
    int count = static_cast<int>(pages->getPageCount());
    // With no pages a step back would wrap to count - 1, which is -1.
    if (count == 0) return;
    int target = pageIndex_ + step;
    // With 5 pages, a step back from index 0 gives -1 and wraps to 4; a step on from index 4 gives
    // 5 and wraps to 0.
    if (target < 0) target = count - 1;
    if (target > count - 1) target = 0;
    pages->scrollToPage(target);
}

void HelpLayer::pageViewEvent() {
    engine::ui::PageView* pages = pageView();
    if (!pages) return;
    pageIndex_ = pages->getCurrentPageIndex();
    char text[16];
    // The index counts from 0 and the label from 1, so index 2 is shown as 3.
    std::snprintf(text, sizeof text, "%d", pageIndex_ + 1);
    if (auto* number = dynamic_cast<engine::ui::TextAtlas*>(findWidget("AtlasLabel_1"))) {
        number->setString(text);
    }
}

void HelpLayer::closeWindow() {
    // The window has to go first: restartTitlePulse does nothing while a help window is still a
    // child of the title. It is static and reads no member, so it does not need this window any
    // more.
    removeWindow();
    restartTitlePulse();
}

void HelpLayer::restartTitlePulse() {
    CoverLayer* title = CoverLayer::shareCover();
    if (!title || title->getChildByTag(COVER_LAYER_HELP_TAG)) return;
    if (engine::Node* start = title->getChildByTag(COVER_LAYER_START_BUTTON_TAG)) {
        CommonUseAction::buttonTrembleActionForever(start, true);
    }
}
