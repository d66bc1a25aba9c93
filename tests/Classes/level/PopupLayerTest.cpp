/*
 * Drives the shared behaviour of PopupLayer through PairWindow, a small window whose steps append
 * words to a static event list. Creating a window leads to setView, which either starts the pop-in
 * or schedules removal; buttonShow wires the buttons when the pop-in ends, and onButton then
 * handles taps. The tests advance frames by hand and compare the list, the node tree and the
 * instance pointer. Because the event list is static, SetUp clears it before each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/PopupLayer.h"
#include "engine/scene/LayerColor.h"
#include "tests/Classes/level/LevelFixture.h"

// A window of the standard shape over a two-button layout: button 1 closes
// with the animation, button 2 counts a one-shot step. With no layout it
// removes itself and reports.
class PairWindow : public PopupLayer {
public:
    static PairWindow* createPair(const std::string& file) {
        // The file name has to be stored first, because setView takes no argument and reads it
        // from s_file.
        s_file = file;
        return createWindow(s_instance);
    }
    static PairWindow* sharePair() { return s_instance; }

    static std::vector<std::string> events;

    using PopupLayer::getUI;

private:
    friend class PopupLayer;
    PairWindow() : PopupLayer("PairWindow") {}

    void setView() override {
        if (!addStandardView(s_file)) {
            removeSelfLater([] { events.push_back("followed up"); });
            return;
        }
        uiIn();
    }
    void uiIn() override {
        popIn();
        trembleOnce({"Button_0"});
        trembleForever("Button_1");
    }
    void buttonShow() override {
        events.push_back("wired");
        wireButton("Button_0");
        wireButton("Button_1");
    }
    void onButton(engine::ui::Widget* button) override {
        // Tags, not names, pick the action: in this layout Button_0 carries tag 1 and Button_1
        // carries tag 2.
        if (button->getTag() == 1) {
            // removeWindow waits inside the callback so the closing animation plays out first; the
            // event is recorded before it, while the window still stands.
            closeWithAnimation([this] {
                events.push_back("closed");
                removeWindow();
            });
        } else if (button->getTag() == 2 && beginFinalStep()) {
            events.push_back("one shot");
        }
    }

    static std::string s_file;
    static PairWindow* s_instance;
};

std::vector<std::string> PairWindow::events;
std::string PairWindow::s_file;
PairWindow* PairWindow::s_instance = nullptr;

namespace {

using engine::ui::Widget;

// Frames of the shared pop-in: 0.15 s, seven 0.1 s and four 0.06 s scalings.
constexpr int POP_IN_FRAMES = 9 + 7 * 6 + 4 * 4;

class PopupLayerTest : public testsupport::LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        PairWindow::events.clear();
    }

    PairWindow* open(const std::string& file = "layouts/popup_pair.json") {
        PairWindow* window = PairWindow::createPair(file);
        if (window) level_->addChild(window, 33, 26);
        return window;
    }
    Widget* button(PairWindow* window, const char* name) { return seek(window->getUI(), name); }
};

TEST_F(PopupLayerTest, BuildsTheLayoutOverADimmerThatFadesIn) {
    PairWindow* window = open();
    ASSERT_NE(window, nullptr);
    Widget* ui = window->getUI();
    ASSERT_NE(ui, nullptr);
    EXPECT_EQ(ui->getLocalZOrder(), 2);
    EXPECT_EQ(ui->getPosition(), engine::Vec2(240, 400));
    auto* dimmer = dynamic_cast<engine::LayerColor*>(window->getChildByTag(POPUP_MASK_TAG));
    ASSERT_NE(dimmer, nullptr);
    EXPECT_EQ(dimmer->getLocalZOrder(), 1);
    EXPECT_EQ(dimmer->getOpacity(), 50);
    // At 60 frames a second, 24 frames are 0.4 s, enough for the dimmer to go from 50 to 150 while
    // the 67-frame pop-in still runs.
    step(24);
    EXPECT_EQ(dimmer->getOpacity(), 150) << "after 0.4 s";
    EXPECT_LT(ui->getScaleX(), 1.05f);
    EXPECT_TRUE(PairWindow::events.empty()) << "still popping in";
}

TEST_F(PopupLayerTest, ButtonsActOnlyOnceThePopInHasEnded) {
    PairWindow* window = open();
    ASSERT_NE(window, nullptr);
    // 67 - 10 = 57 frames, so this tap lands before the wiring and has to leave no event.
    step(POP_IN_FRAMES - 10);
    tapWidget(button(window, "Button_1"));
    EXPECT_TRUE(PairWindow::events.empty());
    step(10);
    EXPECT_EQ(PairWindow::events, std::vector<std::string>{"wired"});
    tapWidget(button(window, "Button_1"));
    EXPECT_EQ(PairWindow::events.back(), "one shot");
}

TEST_F(PopupLayerTest, AWindowActsOnceItsCloseHasBegun) {
    PairWindow* window = open();
    ASSERT_NE(window, nullptr);
    step(POP_IN_FRAMES);
    tapWidget(button(window, "Button_0"));
    tapWidget(button(window, "Button_0"));
    tapWidget(button(window, "Button_1"));
    step(18);
    // The second and third taps fall inside the close, so the exact list proves that neither a
    // second close nor the one-shot step got through.
    EXPECT_EQ(PairWindow::events, (std::vector<std::string>{"wired", "closed"}));
    EXPECT_EQ(level_->getChildByTag(26), nullptr);
    step();
    EXPECT_EQ(PairWindow::sharePair(), nullptr);
}

TEST_F(PopupLayerTest, TheInstancePointerIsClearedOnlyByItsOwnWindow) {
    PairWindow* first = open();
    PairWindow* second = open();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(PairWindow::sharePair(), second);
    // The first window goes while the second owns the pointer; clearing it unconditionally would
    // lose the live window.
    first->removeFromParent();
    step();
    EXPECT_EQ(PairWindow::sharePair(), second);
    second->removeFromParent();
    step();
    EXPECT_EQ(PairWindow::sharePair(), nullptr);
    EXPECT_NE(open(), nullptr) << "a new instance opens again";
}

TEST_F(PopupLayerTest, AWindowWithoutItsLayoutGoesAndStillRunsItsFollowUp) {
    PairWindow* window = open("layouts/no_such_window.json");
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(log.containsSubstring("no_such_window.json"));
    EXPECT_EQ(window->getUI(), nullptr);
    // Removal is deferred, so the window returned above is still valid until here and the
    // follow-up runs on this step.
    step();
    EXPECT_EQ(PairWindow::events, std::vector<std::string>{"followed up"});
    EXPECT_EQ(level_->getChildByTag(26), nullptr);
    step();
    EXPECT_EQ(PairWindow::sharePair(), nullptr);
}

}  // namespace
