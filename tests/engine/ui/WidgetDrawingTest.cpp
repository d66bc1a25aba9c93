/*
 * Runs one frame with a recording renderer in place of the usual one, then inspects what was
 * drawn: which nodes, in what order, at what opacity and origin, and inside which clips. Set-up
 * writes two small pictures of known size so that positions can be worked out by hand.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/scene/Director.h"
#include "engine/scene/RecordingRenderer.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "tests/engine/ui/UiTestFixture.h"

namespace {

using engine::RecordingRenderer;
using engine::Rect;
using engine::Size;
using engine::ui::Button;
using engine::ui::Layout;

class WidgetDrawingTest : public uitest::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        picture("d_normal.png", 40, 20);
        picture("d_pressed.png", 40, 20);
        director()->setRenderer(&recorder);
    }

    void TearDown() override {
        // The recorder is a member of this fixture while the Director outlives it, so the Director
        // has to let go first.
        director()->setRenderer(nullptr);
        UiTest::TearDown();
    }

    // Gives the first record of the node, or null if it was not drawn. The pointer leads into the
    // recorder's own list, so use it before another frame is recorded.
    const RecordingRenderer::Record* recordOf(const engine::Node* node) const {
        for (const auto& record : recorder.records()) {
            if (record.node == node) return &record;
        }
        return nullptr;
    }

    RecordingRenderer recorder;
};

TEST_F(WidgetDrawingTest, PicturesDrawWithTheWidgetAtItsCascadedOpacity) {
    Layout* holder = Layout::create();
    holder->setName("holder");
    holder->setOpacity(128);
    Button* button = Button::create("d_normal.png", "d_pressed.png");
    button->setName("button");
    button->setPosition(100, 100);
    holder->addChild(button);
    scene()->addChild(holder);

    step();

    const auto* widget = recordOf(button);
    const auto* normal = recordOf(button->getRendererNormal());
    ASSERT_NE(widget, nullptr);
    ASSERT_NE(normal, nullptr);
    EXPECT_EQ(recordOf(button->getRendererClicked()), nullptr);  // hidden until pressed
    EXPECT_EQ(normal->opacity, 128);
    // Both pointers lie in the same list, so the distance from its first record is the drawing
    // order: the picture comes after its widget.
    EXPECT_GT(normal - &recorder.records()[0], widget - &recorder.records()[0]);
    // The 40 x 20 picture centred on (100, 100) starts at 100 - 20 = 80 and 100 - 10 = 90.
    EXPECT_FLOAT_EQ(normal->worldOrigin.x, 80);  // centred on the button at 100
    EXPECT_FLOAT_EQ(normal->worldOrigin.y, 90);
}

TEST_F(WidgetDrawingTest, ClippingPanelLimitsDrawingToItsRectangle) {
    Layout* clip = Layout::create();
    clip->setName("clip");
    clip->setPosition(10, 20);
    clip->setContentSize(Size(100, 50));
    clip->setClippingEnabled(true);
    Layout* inside = Layout::create();
    inside->setName("inside");
    clip->addChild(inside);
    scene()->addChild(clip);

    step();

    ASSERT_EQ(recorder.clips().size(), 1u);
    // The panel is an unscaled direct child of the scene, so its screen rectangle equals its
    // position and size.
    EXPECT_EQ(recorder.clips()[0], Rect(10, 20, 100, 50));
    ASSERT_NE(recorder.find("inside"), nullptr);
    EXPECT_EQ(recorder.find("inside")->clipDepth, 1);
}

}  // namespace
