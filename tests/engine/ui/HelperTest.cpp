#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Helper.h"
#include "engine/ui/Layout.h"
#include "tests/engine/ui/UiTestFixture.h"

namespace {

using engine::ui::Button;
using engine::ui::Helper;
using engine::ui::Layout;
using engine::ui::Widget;

Layout* named(const std::string& name, int tag = -1) {
    Layout* layout = Layout::create();
    layout->setName(name);
    layout->setTag(tag);
    return layout;
}

class HelperTest : public uitest::UiTest {};

// root
//   a (z 1)        -> x ("Button_1", tag 7)
//   b (z 0)        -> plain node ("Button_1", tag 7) -> y ("Button_1", tag 7)
// In drawing order b comes first, so the first match depth first is y.
TEST_F(HelperTest, SeekIsDeepDepthFirstInDrawingOrderFirstMatch) {
    Layout* root = named("root");
    Layout* a = named("a");
    Layout* b = named("b");
    Layout* x = named("Button_1", 7);
    Layout* y = named("Button_1", 7);
    // A plain node of the same name and tag is searched through, not found.
    engine::Node* plain = engine::Node::create();
    plain->setName("Button_1");
    plain->setTag(7);
    a->addChild(x);
    plain->addChild(y);
    b->addChild(plain);
    root->addChild(a, 1);
    root->addChild(b, 0);

    EXPECT_EQ(Helper::seekWidgetByName(root, "Button_1"), y);
    EXPECT_EQ(Helper::seekWidgetByTag(root, 7), y);
    EXPECT_EQ(Helper::seekWidgetByName(root, "root"), root);
    EXPECT_EQ(Helper::seekWidgetByName(root, "a"), a);
    EXPECT_EQ(Helper::seekWidgetByName(root, "missing"), nullptr);
    EXPECT_EQ(Helper::seekWidgetByName(nullptr, "a"), nullptr);
    // Direct lookups stay direct.
    EXPECT_EQ(root->getChildByName("Button_1"), nullptr);

    // Depth first: a deep match under an earlier sibling beats a shallow later one.
    Layout* shallow = named("deep");
    Layout* deep = named("deep");
    x->addChild(deep);
    root->addChild(shallow, 2);
    EXPECT_EQ(Helper::seekWidgetByName(root, "deep"), deep);
}

TEST_F(HelperTest, TypedSeekChecksTheType) {
    Layout* root = named("root");
    Button* button = Button::create();
    button->setName("Button_0");
    root->addChild(button);
    root->addChild(named("Panel_1"));
    EXPECT_EQ(Helper::seekWidget<Button>(root, "Button_0"), button);
    EXPECT_EQ(Helper::seekWidget<Button>(root, "Panel_1"), nullptr);
}

}  // namespace
