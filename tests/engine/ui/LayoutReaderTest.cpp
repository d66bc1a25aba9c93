/*
 * Builds widget trees from JSON layouts, given as files or strings, and compares the tree and the
 * log with what the JSON asks for. Bad input is held to one rule: a layout without a usable root
 * gives null, while a bad child or field is dropped and the rest is still built. The read-ahead
 * tests start a background read, wait for the loader and then delete the layout file, so a build
 * that still succeeds can only have come from memory, and one that fails shows that the read-ahead
 * was not used.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/textures/TextureCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/Helper.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutBuilder.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/PageView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAtlas.h"
#include "engine/ui/TextField.h"
#include "tests/engine/ui/UiTestFixture.h"
#include "tests/support/PictureFolder.h"

namespace {

using engine::Color3B;
using engine::Size;
using engine::Vec2;
using engine::ui::Button;
using engine::ui::Helper;
using engine::ui::Layout;
using engine::ui::LayoutReader;
using engine::ui::Widget;

// The picture sizes matter to the tests. Expected content sizes are worked out from them, such as
// 80 x 40 for Button_0 and 30 x 30 for Image_2, so changing one here breaks those checks.
class LayoutReaderTest : public uitest::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        picture("fx_button.png", 80, 40);
        picture("fx_button_down.png", 80, 40);
        picture("fx_star.png", 30, 30);
        picture("fx_digits.png", 200, 28);
        picture("fx_bar.png", 300, 20);
    }

    // A layout whose root panel holds `children` (JSON text of a list's items).
    static std::string withChildren(const std::string& children) {
        // The text is pasted in as it stands. Several widgets need commas between them, and a
        // syntax error in one makes the whole layout unparseable. That also allows a list item
        // that is no widget at all, such as the "3" among the bad layouts.
        return R"({"version": 1, "root": {"type": "Layout", "name": "root", "children": [)" +
               children + "]}}";
    }

    // A null result is only a non-fatal failure here, because gtest's ASSERT macros cannot be used
    // in a function that returns a value. Callers that go on to use the pointer must therefore
    // assert it themselves.
    template <typename T>
    static T* find(Widget* root, const std::string& name) {
        T* widget = Helper::seekWidget<T>(root, name);
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
};

// The expected values mirror layouts/window.json, so the two must change together. Each widget is
// asserted before its fields are read, so that a missing one ends the test instead of causing a
// null dereference.
TEST_F(LayoutReaderTest, BuildsEveryWidgetTypeWithItsFields) {
    Widget* root = LayoutReader::createWidgetFromFile("layouts/window.json");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->getName(), "Panel_root");
    EXPECT_EQ(root->getContentSize(), Size(480, 800));
    EXPECT_EQ(root->getAnchorPoint(), Vec2(0, 0));
    EXPECT_TRUE(root->isTouchEnabled());
    // The cast is unchecked: it holds only while the root in window.json is a Layout.
    auto* panel = static_cast<Layout*>(root);
    EXPECT_EQ(panel->getBackGroundColorType(), Layout::BackGroundColorType::SOLID);
    EXPECT_EQ(panel->getBackGroundColorOpacity(), 100);

    auto* ok = find<Button>(root, "Button_0");
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->getTag(), 5);
    EXPECT_EQ(ok->getLocalZOrder(), 3);
    EXPECT_EQ(ok->getPosition(), Vec2(120, 200));
    EXPECT_EQ(ok->getContentSize(), Size(80, 40));
    EXPECT_EQ(ok->getTitleText(), "OK");
    EXPECT_FLOAT_EQ(ok->getTitleFontSize(), 24);
    EXPECT_EQ(ok->getTitleColor(), Color3B(255, 255, 0));
    EXPECT_EQ(ok->getPressedFile(), "fx_button_down.png");
    EXPECT_TRUE(ok->isTouchEnabled());
    EXPECT_FALSE(ok->isPressedActionEnabled());

    // 100 x 50 matches none of the pictures made in SetUp, unlike Button_0, whose 80 x 40 is the
    // size of fx_button.png.
    auto* sized = find<Button>(root, "Button_1");
    ASSERT_NE(sized, nullptr);
    EXPECT_EQ(sized->getContentSize(), Size(100, 50));

    auto* star = find<engine::ui::ImageView>(root, "Image_2");
    ASSERT_NE(star, nullptr);
    EXPECT_FALSE(star->isVisible());
    EXPECT_EQ(star->getContentSize(), Size(30, 30));
    EXPECT_EQ(star->getAnchorPoint(), Vec2(0, 1));

    auto* digits = find<engine::ui::TextAtlas>(root, "AtlasLabel_0");
    ASSERT_NE(digits, nullptr);
    EXPECT_EQ(digits->getString(), "123");
    EXPECT_EQ(digits->getStartChar(), '0');
    // Each character takes a cell 20 wide: three give 60, and the five of "10086" give 100. The
    // second check shows that the size follows a later setString as well.
    EXPECT_EQ(digits->getContentSize(), Size(60, 28));
    digits->setString("10086");
    EXPECT_EQ(digits->getContentSize(), Size(100, 28));

    auto* text = find<engine::ui::Text>(root, "Text_1");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->getString(), "Hello");
    EXPECT_FLOAT_EQ(text->getFontSize(), 30);
    EXPECT_EQ(text->getTextColor(), engine::Color4B(255, 0, 0, 255));

    auto* field = find<engine::ui::TextField>(root, "TextField_0");
    ASSERT_NE(field, nullptr);
    EXPECT_TRUE(field->isMaxLengthEnabled());
    EXPECT_EQ(field->getMaxLength(), 6);
    EXPECT_EQ(field->getPlaceHolder(), "your name");
    EXPECT_EQ(field->getContentSize(), Size(200, 40));

    auto* bar = find<engine::ui::LoadingBar>(root, "ProgressBar_0");
    ASSERT_NE(bar, nullptr);
    EXPECT_FLOAT_EQ(bar->getPercent(), 40);
    EXPECT_EQ(bar->getDirection(), engine::ui::LoadingBar::Direction::RIGHT);

    auto* scroll = find<engine::ui::ScrollView>(root, "ScrollView_0");
    ASSERT_NE(scroll, nullptr);
    EXPECT_EQ(scroll->getInnerContainerSize(), Size(480, 600));
    EXPECT_EQ(scroll->getDirection(), engine::ui::ScrollView::Direction::VERTICAL);
    auto* inside = find<Button>(root, "Button_7");
    ASSERT_NE(inside, nullptr);
    // Children of a scroll view hang under its inner container, not under the view itself, and the
    // search by name still reaches them.
    EXPECT_EQ(inside->getParent(), scroll->getInnerContainer());

    auto* pages = find<engine::ui::PageView>(root, "PageView_0");
    ASSERT_NE(pages, nullptr);
    // This has to be an ASSERT, since getPage(1) is dereferenced just below.
    ASSERT_EQ(pages->getPageCount(), 2u);
    EXPECT_EQ(pages->getPage(1)->getName(), "Page_1");
    EXPECT_EQ(pages->getPage(1)->getContentSize(), Size(400, 100));
    EXPECT_NE(Helper::seekWidgetByName(pages->getPage(0), "Image_0"), nullptr);
}

// The panel below covers the same 480 x 800 area and is added first, so it receives whatever the
// layout above lets through. All events land in one string, which also proves that the first tap
// did not reach the panel.
TEST_F(LayoutReaderTest, WindowRootIsModalUnlessItsLayoutSaysOtherwise) {
    Layout* below = panel("below", 0, 0, 480, 800);
    scene()->addChild(below);
    touches.watch(below);

    Widget* window = LayoutReader::createWidgetFromFile("layouts/window.json");
    ASSERT_NE(window, nullptr);
    // The touch log prints widget names, so the root is renamed from the "Panel_root" of its
    // layout to match the expected string.
    window->setName("window");
    scene()->addChild(window);
    touches.watch(window);
    tap(Vec2(10, 790));  // on the window's empty background
    // The window has to go before the second tap, or it would take that touch in place of the
    // panel below.
    window->removeFromParent();

    Widget* hud = LayoutReader::createWidgetFromFile("layouts/hud.json");
    ASSERT_NE(hud, nullptr);
    EXPECT_FALSE(hud->isTouchEnabled());
    scene()->addChild(hud);
    tap(Vec2(300, 50));  // on the bar, not on its button

    EXPECT_EQ(touches.str(), "window:BEGAN window:ENDED below:BEGAN below:ENDED");
}

// One bad input: `builds` tells whether a root must still come back, and `logged` is a piece of
// text that the log must contain. The JSON is a std::string because many cases are put together at
// run time by withChildren.
struct BadLayout {
    const char* title;
    std::string json;
    bool builds;
    const char* logged;
};

TEST_F(LayoutReaderTest, BadLayoutsAreLoggedAndNeverCrash) {
    expectLog("LayoutReader: bad.json: ");
    expectLog("cannot load nope.png");
    // Cases that spoil the JSON itself, the version or the root expect null. Cases that spoil a
    // child or a single field expect a root, because only the offending part is ignored. The last
    // case is 200000 opening brackets: a parser that recursed once per bracket could run out of
    // stack, so it must come back as an ordinary parse error.
    const std::vector<BadLayout> cases = {
        {"empty", "", false, "invalid JSON at byte 0"},
        {"truncated", R"({"version": 1, "root": {)", false, "invalid JSON"},
        {"not an object", "[1, 2]", false, "the layout must be a JSON object"},
        {"no version", R"({"root": {"type": "Layout"}})", false, "\"version\" must be 1"},
        {"future version", R"({"version": 2, "root": {"type": "Layout"}})", false,
         "\"version\" must be 1"},
        {"no root", R"({"version": 1})", false, "no \"root\" widget object"},
        {"root not an object", R"({"version": 1, "root": []})", false, "no \"root\" widget object"},
        {"root of unknown type", R"({"version": 1, "root": {"type": "Slider"}})", false,
         "unknown type \"Slider\"; skipped with its children"},
        {"root without type", R"({"version": 1, "root": {"name": "x"}})", false,
         "widget \"x\": no \"type\""},
        {"type not a string", R"({"version": 1, "root": {"type": 7}})", false,
         "\"type\" must be a string"},
        {"unknown child type", withChildren(R"({"type": "Slider", "name": "s"})"), true,
         "widget \"s\": unknown type \"Slider\""},
        {"child not an object", withChildren("3"), true, "a widget must be an object"},
        {"children not a list", R"({"version": 1, "root": {"type": "Layout", "children": 3}})",
         true, "\"children\" must be a list"},
        {"position as text", withChildren(R"({"type": "Layout", "name": "p", "x": "10"})"), true,
         "widget \"p\": \"x\" must be a number; ignored"},
        {"fractional tag", withChildren(R"({"type": "Layout", "name": "p", "tag": 1.5})"), true,
         "\"tag\" must be a whole number"},
        {"visible as number", withChildren(R"({"type": "Layout", "name": "p", "visible": 1})"),
         true, "\"visible\" must be true or false"},
        {"absurd width", withChildren(R"({"type": "Layout", "name": "p", "width": 1e9})"), true,
         "\"width\" = 1e+09 is out of range (0 to 100000); ignored"},
        {"negative height", withChildren(R"({"type": "Layout", "name": "p", "height": -5})"), true,
         "\"height\" = -5 is out of range"},
        {"huge coordinate", withChildren(R"({"type": "Layout", "name": "p", "y": 1e300})"), true,
         "\"y\" = 1e+300 is out of range"},
        {"bad colour",
         withChildren(R"({"type": "Layout", "name": "p", "backgroundColor": [300, 0, 0]})"), true,
         "\"backgroundColor\" must be [r, g, b]"},
        {"misspelt field", withChildren(R"({"type": "Layout", "name": "p", "widht": 10})"), true,
         "unknown field \"widht\"; ignored"},
        {"bad cell size",
         withChildren(R"({"type": "TextAtlas", "name": "a", "charMap": "fx_digits.png",
                          "itemWidth": 0, "itemHeight": 28})"),
         true, "\"itemWidth\" = 0 is out of range (1 to 4096)"},
        {"page that is not a panel", withChildren(R"({"type": "PageView", "name": "pv",
                          "pages": [{"type": "Button", "name": "b"}]})"),
         true, "a page must be a Layout; page \"b\" skipped"},
        {"missing picture", withChildren(R"({"type": "ImageView", "image": "nope.png"})"), true,
         "ImageView: picture \"nope.png\" is missing"},
        {"deep array bomb", std::string(200000, '['), false, "invalid JSON"},
    };
    for (const BadLayout& c : cases) {
        SCOPED_TRACE(c.title);
        // Cleared for each case, so that a similar message from an earlier one cannot satisfy the
        // check.
        log.clear();
        Widget* root = LayoutReader::createWidgetFromString(c.json, "bad.json");
        EXPECT_EQ(root != nullptr, c.builds);
        // gtest evaluates the streamed part only when the check fails, so the lambda that joins
        // the log lines costs nothing in a passing run.
        EXPECT_TRUE(log.containsSubstring(c.logged))
            << "log was:\n"
            << [&] {
                   std::string all;
                   for (const std::string& line : log.lines()) all += line + "\n";
                   return all;
               }();
        // The pool is drained inside the loop, while the trace still names the case. `root` must
        // not be used after this point.
        engine::AutoreleasePool::instance().drain();
    }
}

// The input is a single byte, so offset 1 is its end, where the parser still wanted a member or
// the closing brace.
TEST_F(LayoutReaderTest, ErrorLinesNameTheFile) {
    LayoutReader::createWidgetFromString("{", "broken.json");
    EXPECT_TRUE(log.containsSubstring("LayoutReader: broken.json: invalid JSON at byte 1"));
}

// No file name is passed here, and the log lines carry "<string>" in its place.
TEST_F(LayoutReaderTest, BadFieldsLeaveTheRestOfTheWidget) {
    expectLog("LayoutReader: <string>: ");
    expectLog("nope.png");
    Widget* root = LayoutReader::createWidgetFromString(withChildren(
        R"({"type": "Layout", "name": "p", "x": "10", "y": 20, "width": 1e9, "height": 30},
           {"type": "Slider", "name": "s"},
           {"type": "ImageView", "name": "i", "image": "nope.png", "width": 40, "height": 40})"));
    ASSERT_NE(root, nullptr);
    // Three children are listed, but the Slider is of an unknown type and gets skipped, which
    // leaves two.
    EXPECT_EQ(root->getChildrenCount(), 2u);
    Widget* p = Helper::seekWidgetByName(root, "p");
    ASSERT_NE(p, nullptr);
    // Only the bad half of each pair is lost: x was text and stays 0 while y is 20, and the width
    // of 1e9 is out of range and stays 0 while the height is 30.
    EXPECT_EQ(p->getPosition(), Vec2(0, 20));
    EXPECT_EQ(p->getContentSize(), Size(0, 30));
    Widget* image = Helper::seekWidgetByName(root, "i");
    ASSERT_NE(image, nullptr);
    // The missing picture does not cost the widget its explicit size.
    EXPECT_EQ(image->getContentSize(), Size(40, 40));
}

// Builds a chain of 100 nested layouts named L1 to L100, where L1 is the root and counts as the
// first level.
TEST_F(LayoutReaderTest, NestingIsCutAtTheDepthLimit) {
    const int levels = 100;
    std::string json = R"({"version": 1, "root": )";
    for (int i = 0; i < levels; ++i) {
        json += R"({"type": "Layout", "name": "L)" + std::to_string(i + 1) + R"(", "children": [)";
    }
    // Each level left an object and a list open, so each needs "]}". The last brace closes the
    // outer object that holds the version.
    for (int i = 0; i < levels; ++i) json += "]}";
    json += "}";
    Widget* root = LayoutReader::createWidgetFromString(json);
    ASSERT_NE(root, nullptr);
    const int limit = engine::ui::LayoutBuilder::MAX_DEPTH;
    EXPECT_NE(Helper::seekWidgetByName(root, "L" + std::to_string(limit)), nullptr);
    EXPECT_EQ(Helper::seekWidgetByName(root, "L" + std::to_string(limit + 1)), nullptr);
    // One line only: L66 and deeper are never visited, because L65 is skipped together with its
    // children. The text spells out 64 and 65, so a new MAX_DEPTH needs a new message here.
    EXPECT_EQ(log.count("LayoutReader: <string>: widget \"L65\" is nested deeper than 64; "
                        "skipped with its children"),
              1u);
}

TEST_F(LayoutReaderTest, WidgetCountIsCapped) {
    std::string children;
    for (int i = 0; i < engine::ui::LayoutBuilder::MAX_WIDGETS + 5; ++i) {
        // JSON allows no trailing comma, so the separator goes before every item but the first.
        if (i) children += ",";
        children += R"({"type": "Layout"})";
    }
    Widget* root = LayoutReader::createWidgetFromString(withChildren(children));
    ASSERT_NE(root, nullptr);
    // The root counts towards the cap as well, which leaves room for MAX_WIDGETS - 1 children.
    // With a cap of 10000, 10005 are offered, 9999 are built and 6 are dropped.
    EXPECT_EQ(root->getChildrenCount(),
              static_cast<std::size_t>(engine::ui::LayoutBuilder::MAX_WIDGETS - 1));
    // The message comes once, not once for each dropped widget.
    EXPECT_EQ(log.count("LayoutReader: <string>: more than 10000 widgets; the rest are skipped"),
              1u);
}

// Works on the parsed document alone and builds no widget, so the named pictures need not exist.
TEST_F(LayoutReaderTest, PicturesOfALayoutAreEveryPictureFieldOnceInFileOrder) {
    rapidjson::Document document;
    document.Parse(R"({"type": "Layout", "backgroundImage": "p_bg.png", "children": [
        {"type": "Button", "normal": "p_n.png", "pressed": "p_p.png", "disabled": "p_d.png"},
        {"type": "PageView", "pages": [{"type": "Layout", "children": [
            {"type": "ImageView", "image": "p_i.png"}]}]},
        {"type": "TextAtlas", "charMap": "p_c.png", "text": "12"},
        {"type": "LoadingBar", "image": "p_i.png"},
        {"type": "Text", "text": "x.png"},
        {"type": "ImageView", "image": 7},
        {"type": "Button", "normal": ""}]})");
    ASSERT_FALSE(document.HasParseError());
    // p_i.png is met first inside the page and again in the LoadingBar, and keeps its first place,
    // ahead of p_c.png. The "x.png" of the Text is left out because `text` is no picture field,
    // and so is the image given as the number 7.
    EXPECT_EQ(engine::ui::LayoutBuilder::picturesOf(document),
              (std::vector<std::string>{"p_bg.png", "p_n.png", "p_p.png", "p_d.png", "p_i.png",
                                        "p_c.png"}));
}

// Adds the steps of a background read. The button's picture, ra_button.png, is written by each
// test that needs it, so a test decides for itself when it exists on disk.
class LayoutReadAheadTest : public LayoutReaderTest {
protected:
    // Waits for the loader thread and runs the frame that takes its results.
    void deliver() {
        // The wait must come before the frame: a frame run while the loader is still busy could
        // find no results to take.
        engine::TextureCache::getInstance()->waitForLoaderIdleForTests();
        step();
    }
    void writeLayout(const std::string& name) {
        folder().write(name, withChildren(R"({"type": "Button", "name": "Button_ahead",
                                               "normal": "ra_button.png"})"));
    }
};

TEST_F(LayoutReadAheadTest, ALayoutReadAheadIsBuiltOnceWithoutTheDisk) {
    folder().writePng("ra_button.png", 70, 30);
    writeLayout("ahead.json");
    LayoutReader::preloadAsync("ahead.json");
    deliver();
    EXPECT_NE(engine::TextureCache::getInstance()->getTextureForKey("ra_button.png"), nullptr)
        << "its pictures come with it";
    // With both files gone, the build below can draw only on the layout and the texture already in
    // memory.
    folder().remove("ahead.json");
    folder().remove("ra_button.png");
    log.clear();
    Widget* root = LayoutReader::createWidgetFromFile("ahead.json");
    ASSERT_NE(root, nullptr);
    auto* button = find<Button>(root, "Button_ahead");
    ASSERT_NE(button, nullptr);
    // 70 x 30 is the size of the deleted picture, so the button really got its texture from the
    // cache.
    EXPECT_EQ(button->getContentSize(), Size(70, 30));
    EXPECT_TRUE(log.lines().empty());

    // The first build used up the stored layout, so this one goes to the disk, where the file no
    // longer exists.
    EXPECT_EQ(LayoutReader::createWidgetFromFile("ahead.json"), nullptr) << "used once";
    EXPECT_TRUE(log.contains("LayoutReader: layout file \"ahead.json\" not found"));
}

// The loading screen may switch to the level in the frame its reads come
// back in, before that frame's turn to take the loader's reports.
TEST_F(LayoutReadAheadTest, AReadAheadIsUsedAsSoonAsTheLoaderHasIt) {
    folder().writePng("ra_button.png", 70, 30);
    writeLayout("early.json");
    LayoutReader::preloadAsync("early.json");
    // This waits for the loader but deliberately runs no frame, unlike deliver(). The build has to
    // find the finished read by itself.
    engine::TextureCache::getInstance()->waitForLoaderIdleForTests();
    folder().remove("early.json");
    Widget* root = LayoutReader::createWidgetFromFile("early.json");
    ASSERT_NE(root, nullptr);
    EXPECT_NE(find<Button>(root, "Button_ahead"), nullptr);
    // The frame that takes the loader's report runs only now, after the layout was used, and must
    // cope with that.
    deliver();
}

// Both cases must throw the stored layout away. The file is deleted before the last build, so null
// and a "not found" line prove that the disk was asked and no outdated copy was used.
TEST_F(LayoutReadAheadTest, AReadAheadNoLongerTrueGoesToTheDisk) {
    struct Case {
        const char* what;
        bool builtBeforeItCameBack;
        bool searchPathsChanged;
    };
    const Case cases[] = {{"built before the read came back", true, false},
                          {"search paths changed since", false, true}};
    folder().writePng("ra_button.png", 70, 30);
    for (const Case& c : cases) {
        writeLayout("stale.json");
        LayoutReader::preloadAsync("stale.json");
        // The file is still on disk here, so this build succeeds without the read-ahead. A result
        // arriving later must not be kept for another build.
        if (c.builtBeforeItCameBack) {
            EXPECT_NE(LayoutReader::createWidgetFromFile("stale.json"), nullptr) << c.what;
        }
        deliver();
        // The object is the whole body of the if, so it is constructed and destroyed in this one
        // statement and is gone before the next build.
        if (c.searchPathsChanged) testsupport::PictureFolder other;
        folder().remove("stale.json");
        EXPECT_EQ(LayoutReader::createWidgetFromFile("stale.json"), nullptr) << c.what;
        EXPECT_TRUE(log.contains("LayoutReader: layout file \"stale.json\" not found")) << c.what;
        // Both cases expect the same message, so a line left over from the first would hide a
        // failure of the second.
        log.clear();
    }
}

// Background failures stay silent until someone asks for the layout. Each build then reports its
// own error, a parse error for one file and a missing file for the other.
TEST_F(LayoutReadAheadTest, ALayoutThatCannotBeParsedIsReportedByItsBuild) {
    folder().write("broken.json", "{\"version\": 1,");
    LayoutReader::preloadAsync("broken.json");
    LayoutReader::preloadAsync("absent.json");
    deliver();
    EXPECT_TRUE(log.lines().empty()) << "nothing is logged from the background";
    EXPECT_EQ(LayoutReader::createWidgetFromFile("broken.json"), nullptr);
    EXPECT_TRUE(log.containsSubstring("LayoutReader: broken.json: invalid JSON at byte"));
    EXPECT_EQ(LayoutReader::createWidgetFromFile("absent.json"), nullptr);
    EXPECT_TRUE(log.contains("LayoutReader: layout file \"absent.json\" not found"));
}

// A path that cannot be found gives null, and the log quotes the path just as it was passed in.
TEST_F(LayoutReaderTest, MissingFileIsLogged) {
    expectLog("LayoutReader: layout file \"\" not found");
    EXPECT_EQ(LayoutReader::createWidgetFromFile("layouts/none.json"), nullptr);
    EXPECT_TRUE(log.contains("LayoutReader: layout file \"layouts/none.json\" not found"));
    EXPECT_EQ(LayoutReader::createWidgetFromFile(""), nullptr);
}

}  // namespace
