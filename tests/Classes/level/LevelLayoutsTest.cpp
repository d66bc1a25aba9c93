/*
 * Loads each JSON layout in a table through LayoutReader and checks that the widgets named there
 * can be found, carry the expected tags and load without a line in the log. A second test loads
 * the same files again, split by hand into two lists, and checks whether the root widget takes
 * touches. The table and those lists are separate, so a new layout has to be entered in both to
 * get both checks.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Helper.h"
#include "engine/ui/LayoutReader.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::ui::Widget;

// With -1 only the presence of the name is checked: in fail.json, Button_2 must carry tag 17,
// while AtlasLabel_0 just has to exist.
struct NamedWidget {
    const char* name;
    int tag;  // -1: any
};

struct LayoutCase {
    const char* file;
    // The order matters only for reporting, as the first name not found ends the test.
    std::vector<NamedWidget> widgets;
};

// The names and tags the HUD, the level windows and the offer windows act on.
const std::vector<LayoutCase> kLayouts = {
    {"up.json",
     {{"Button_0", -1},
      {"AtlasLabel_0", -1},
      {"AtlasLabel_1", -1},
      {"AtlasLabel_2", -1},
      {"ProgressBar_0", -1},
      {"Image_2", -1},
      {"Image_3", -1},
      {"Image_4", -1},
      {"Image_5", -1},
      {"Image_6", -1},
      {"Image_7", -1},
      {"Image_8", -1},
      {"Image_9", -1},
      {"Image_10", -1}}},
    {"down.json",
     {{"Button_0", -1},
      {"Button_1", -1},
      {"Button_2", -1},
      {"Button_3", -1},
      {"Button_4", -1},
      {"Button_5", -1},
      {"AtlasLabel_0", -1},
      {"AtlasLabel_5", -1},
      {"Image_2", -1},
      {"Image_4", -1},
      {"Image_6", -1},
      {"Image_8", -1},
      {"Image_10", -1},
      {"Image_12", -1},
      {"Image_13", -1}}},
    {"add01_1.json", {{"Button_0", 2}, {"Button_1", 5}}},
    {"add02_1.json", {{"Button_0", 1}}},
    {"teach.json", {{"Button_0", 2}, {"Panel_1", -1}, {"Panel_18", -1}}},
    {"fail.json",
     {{"AtlasLabel_0", -1},
      {"AtlasLabel_1", -1},
      {"Button_0", 14},
      {"Button_1", 15},
      {"Button_2", 17},
      {"Button_3", 18},
      {"Button_4", 19}}},
    {"sell_12.json", {{"Button_0", 3}, {"Button_1", 4}}},
    {"sell_1.json", {{"Button_0", 3}, {"Button_1", 4}}},
    {"cent_1.json", {{"Button_0", 2}, {"Button_1", 3}}},
    {"suspend0.json", {{"Button_0", 3}, {"Button_1", 4}, {"Button_2", 5}, {"Button_3", 6}}},
    {"ready.json",
     {{"Button_0", 3},      {"Button_1", 4},      {"Button_2", 16},     {"Button_3", 17},
      {"Button_5", 28},     {"Button_4", 18},     {"AtlasLabel_0", -1}, {"AtlasLabel_1", -1},
      {"AtlasLabel_2", -1}, {"AtlasLabel_3", -1}, {"Image_6", -1},      {"Image_7", -1},
      {"Image_8", -1},      {"Image_29", -1},     {"Image_30", -1},     {"Image_31", -1},
      {"Image_18", -1},     {"Image_19", -1},     {"Image_20", -1},     {"Image_21", -1},
      {"Image_22", -1},     {"Image_24", -1},     {"Image_25", -1},     {"Image_12", -1},
      {"Image_13", -1},     {"Image_14", -1},     {"Image_15", -1},     {"Image_16", -1},
      {"Image_34", -1},     {"Image_35", -1},     {"Image_36", -1},     {"Image_37", -1},
      {"Image_38", -1}}},
};

class LevelLayoutsTest : public testsupport::EngineFixture {};

TEST_F(LevelLayoutsTest, EveryLayoutLoadsCleanlyWithTheWidgetsItsWindowNeeds) {
    for (const LayoutCase& layout : kLayouts) {
        // Emptied for each layout, so that a line logged by an earlier file is not blamed on this
        // one.
        log.clear();
        Widget* root = engine::ui::LayoutReader::createWidgetFromFile(layout.file);
        // A failed ASSERT leaves the whole test, so the layouts further down the table go
        // unchecked until this one loads.
        ASSERT_NE(root, nullptr) << layout.file;
        for (const NamedWidget& expected : layout.widgets) {
            Widget* widget = engine::ui::Helper::seekWidgetByName(root, expected.name);
            ASSERT_NE(widget, nullptr) << layout.file << " " << expected.name;
            if (expected.tag != -1) {
                EXPECT_EQ(widget->getTag(), expected.tag) << layout.file << " " << expected.name;
            }
        }
        // Checked after the searches, so anything logged while seeking the widgets counts as well
        // as what the load itself logged.
        EXPECT_TRUE(log.lines().empty())
            << layout.file << ": " << (log.lines().empty() ? "" : log.lines().front());
    }
}

TEST_F(LevelLayoutsTest, TheWindowLayoutsAreModalAndTheHudPanelsAreNot) {
    // Modal means two things here: the root takes touches and it measures 480 by 800. For the
    // panels in the second loop only the touch flag is checked, not the size.
    for (const char* file : {"add01_1.json", "teach.json", "fail.json", "sell_12.json",
                             "sell_1.json", "cent_1.json", "suspend0.json", "ready.json"}) {
        Widget* root = engine::ui::LayoutReader::createWidgetFromFile(file);
        ASSERT_NE(root, nullptr) << file;
        EXPECT_TRUE(root->isTouchEnabled()) << file;
        EXPECT_EQ(root->getContentSize(), engine::Size(480, 800)) << file;
    }
    // add02_1.json belongs with the HUD panels although add01_1.json is in the modal list, so the
    // file name does not tell which list a layout goes in.
    for (const char* file : {"up.json", "down.json", "add02_1.json"}) {
        Widget* root = engine::ui::LayoutReader::createWidgetFromFile(file);
        ASSERT_NE(root, nullptr) << file;
        EXPECT_FALSE(root->isTouchEnabled()) << file << " lets play go on beneath it";
    }
}

}  // namespace
