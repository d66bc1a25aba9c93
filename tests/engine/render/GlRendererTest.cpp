/*
 * Draws small scenes through the real renderer and judges them by the pixels read back. The usual
 * path is to write generated pictures, start a scene, add nodes, draw a frame and probe it at
 * world points with y pointing up. Probes sit well inside or outside the shapes where possible,
 * and colours are compared with a tolerance, so rounding at edges and in blending does not matter.
 * Some tests also count uploads, draw calls or log lines, which pixels cannot show.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/scene/ClippingNode.h"
#include "engine/scene/Director.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Label.h"
#include "engine/scene/LabelAtlas.h"
#include "engine/scene/Layer.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TransitionFade.h"
#include "engine/ui/Layout.h"
#include "tests/engine/render/RenderFixture.h"

namespace rendertest {

namespace {

using engine::Color3B;
using engine::Color4B;
using engine::Color4F;
using engine::Vec2;

// These are 0xRRGGBB, the form rgbAt returns; the picture callbacks below use 0xRRGGBBAA instead.
constexpr std::uint32_t RED = 0xFF0000, BLUE = 0x0000FF, GREEN = 0x00FF00, BLACK = 0;
constexpr std::uint32_t WHITE = 0xFFFFFF, MAGENTA = 0xFF00FF;

class GlRendererTest : public RenderFixture {
protected:
    // 40 x 20: the left half red, the right half blue, the top 4 rows green.
    std::string halves() {
        return picture("halves.png", 40, 20, [](int x, int y) -> std::uint32_t {
            if (y < 4) return 0x00FF00FF;
            return x < 20 ? 0xFF0000FF : 0x0000FFFF;
        });
    }
};

TEST_F(GlRendererTest, SpritesFollowAnchorPositionScaleRotationAndFlips) {
    // A clockwise quarter turn takes an offset (dx, dy) from the centre to (dy, -dx). The probe
    // (97, 112) is offset (-3, 12), which came from (-12, -3), a point in the red half. The probe
    // (108, 112) came from (-12, 8), inside the green rows, which cover offsets 6 to 10 above the
    // centre.
    const struct {
        const char* what;
        float scale, rotation;
        bool flipX, flipY;
        Vec2 probe;  // world point
        std::uint32_t expected;
    } cases[] = {
        // The sprite is centred on (100, 100): x 80..120, y 90..110.
        {"left half", 1, 0, false, false, {90, 98}, RED},
        {"right half", 1, 0, false, false, {110, 98}, BLUE},
        {"top rows", 1, 0, false, false, {90, 108}, GREEN},
        {"outside", 1, 0, false, false, {130, 98}, BLACK},
        {"flipped x", 1, 0, true, false, {90, 98}, BLUE},
        {"flipped y: green at the bottom", 1, 0, false, true, {90, 92}, GREEN},
        {"scaled 2: reaches x 60", 2, 0, false, false, {65, 95}, RED},
        // Clockwise quarter turn: the left half goes up, the green top right.
        {"turned: red above", 1, 90, false, false, {97, 112}, RED},
        {"turned: blue below", 1, 90, false, false, {97, 88}, BLUE},
        {"turned: green right", 1, 90, false, false, {108, 112}, GREEN},
    };
    std::string file = halves();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new scene for each case keeps the previous sprite out of the frame.
        engine::Scene* scene = startScene();
        engine::Sprite* sprite = engine::Sprite::create(file);
        ASSERT_NE(sprite, nullptr);
        sprite->setPosition(100, 100);
        sprite->setScale(c.scale);
        sprite->setRotation(c.rotation);
        sprite->setFlippedX(c.flipX);
        sprite->setFlippedY(c.flipY);
        scene->addChild(sprite);
        engine::PixelFrame frame = drawFrame();
        // The tolerance is spelled out because a function passed to the macro loses its default
        // argument.
        EXPECT_PRED3(near, rgbAt(frame, c.probe.x, c.probe.y), c.expected, 3);
    }
}

TEST_F(GlRendererTest, PartOfAPictureAndTintWithCascadedOpacity) {
    std::string file = halves();
    engine::Scene* scene = startScene();
    // The rectangle is measured from the picture's top left, so it skips the 20 red columns and
    // the 4 green rows and leaves only blue. The sprite is then 20 wide and covers x 40..60; with
    // the whole picture the probe at 45 would be red.
    engine::Sprite* right = engine::Sprite::create(file, engine::Rect(20, 4, 20, 16));
    right->setPosition(50, 50);
    scene->addChild(right);
    // A cascading layer at half opacity over a tinted white picture.
    std::string white = picture("white.png", 10, 10, [](int, int) { return 0xFFFFFFFFu; });
    engine::Layer* layer = engine::Layer::create();
    // The sprite's own opacity is never set, so the dimming can only come from the layer. The tint
    // turns white into (255, 255, 0), and 128/255 of that over the black background is (128, 128,
    // 0), or 0x808000.
    layer->setOpacity(128);
    engine::Sprite* tinted = engine::Sprite::create(white);
    tinted->setColor(Color3B(255, 255, 0));
    tinted->setPosition(200, 200);
    layer->addChild(tinted);
    scene->addChild(layer);
    engine::PixelFrame frame = drawFrame();
    EXPECT_PRED3(near, rgbAt(frame, 45, 50), BLUE, 3);
    EXPECT_PRED3(near, rgbAt(frame, 55, 50), BLUE, 3);
    EXPECT_PRED3(near, rgbAt(frame, 200, 200), 0x808000u, 3);
}

TEST_F(GlRendererTest, ColourLayersAndShapesInDrawingOrder) {
    engine::Scene* scene = startScene();
    scene->addChild(engine::LayerColor::create(Color4B(0, 0, 255, 255), 100, 100));
    engine::DrawNode* shapes = engine::DrawNode::create();
    shapes->drawDot(Vec2(20, 20), 10, Color4F(1, 0, 0, 1));
    // The last width argument is a radius: the round cap reaches from x 90 to 94, so the probe at
    // 92 is lit although the segment has ended.
    shapes->drawSegment(Vec2(50, 80), Vec2(90, 80), 4, Color4F(0, 1, 0, 1));
    const Vec2 triangle[] = {Vec2(200, 200), Vec2(300, 200), Vec2(250, 300)};
    shapes->drawPolygon(triangle, 3, Color4F(1, 1, 1, 1), 2, Color4F(1, 0, 0, 1));
    shapes->drawRect(Vec2(300, 20), Vec2(400, 60), Color4F(1, 1, 1, 1));
    // Drawn below the layer (negative z): hidden by it.
    engine::LayerColor* hidden = engine::LayerColor::create(Color4B(255, 0, 255, 255), 50, 50);
    scene->addChild(hidden, -1);
    // The shapes share z 0 with the blue layer, so being added later is what puts them on top. The
    // magenta layer was also added after the blue one, but its lower z wins over that order.
    scene->addChild(shapes);
    engine::PixelFrame frame = drawFrame();
    EXPECT_PRED3(near, rgbAt(frame, 20, 20), RED, 3);
    EXPECT_PRED3(near, rgbAt(frame, 40, 40), BLUE, 3);
    EXPECT_PRED3(near, rgbAt(frame, 92, 80), GREEN, 3) << "round end past the segment's end";
    EXPECT_PRED3(near, rgbAt(frame, 250, 240), WHITE, 3);
    EXPECT_PRED3(near, rgbAt(frame, 250, 200.5f), RED, 3) << "the border lies on the edge";
    // A one-point outline on x = 300 lights one of the two pixel columns there.
    EXPECT_TRUE(rgbAt(frame, 299, 40) == WHITE || rgbAt(frame, 300, 40) == WHITE) << "outline";
    EXPECT_PRED3(near, rgbAt(frame, 350, 40), BLACK, 3) << "an outline is not filled";
}

TEST_F(GlRendererTest, ClippingNodesShowOnlyTheirStencilOrItsInverse) {
    for (bool inverted : {false, true}) {
        SCOPED_TRACE(inverted ? "inverted" : "plain");
        engine::Scene* scene = startScene();
        engine::DrawNode* circle = engine::DrawNode::create();
        circle->drawSolidCircle(Vec2::ZERO, 50, 0, 32, Color4F(1, 1, 1, 1));
        circle->setPosition(240, 400);
        engine::ClippingNode* clip = engine::ClippingNode::create(circle);
        clip->setInverted(inverted);
        // Without a size the colour layer reaches both probes, so wherever red is missing the clip
        // removed it. The circle has radius 50 around (240, 400), and the second probe is 200
        // above its centre.
        clip->addChild(engine::LayerColor::create(Color4B(255, 0, 0, 255)));
        scene->addChild(clip);
        // Drawn after the clip: never clipped.
        scene->addChild(engine::LayerColor::create(Color4B(0, 255, 0, 255), 20, 20));
        engine::PixelFrame frame = drawFrame();
        EXPECT_PRED3(near, rgbAt(frame, 240, 400), inverted ? BLACK : RED, 3);
        EXPECT_PRED3(near, rgbAt(frame, 240, 600), inverted ? RED : BLACK, 3);
        // In the plain case this corner lies outside the circle, so a clip left switched on would
        // hide the green.
        EXPECT_PRED3(near, rgbAt(frame, 10, 10), GREEN, 3);
    }
}

TEST_F(GlRendererTest, ClippingPanelsNestInsideClippingNodes) {
    engine::Scene* scene = startScene();
    engine::DrawNode* square = engine::DrawNode::create();
    square->drawSolidRect(Vec2(100, 100), Vec2(300, 300), Color4F(1, 1, 1, 1));
    engine::ClippingNode* clip = engine::ClippingNode::create(square);
    engine::ui::Layout* panel = engine::ui::Layout::create();
    // The panel covers x 200..300 and y 0..400 and the square 100..300 both ways, so blue may show
    // only in x 200..300, y 100..300.
    panel->setContentSize(engine::Size(100, 400));
    panel->setPosition(Vec2(200, 0));
    panel->setClippingEnabled(true);
    panel->addChild(engine::LayerColor::create(Color4B(0, 0, 255, 255)));
    clip->addChild(panel);
    // Drawn after the panel, so it shows whether leaving the inner clip brings back the outer one.
    // At (120, 120) it must appear, being in the square but outside the panel; at (50, 50) it must
    // not, though the layer covers that point.
    clip->addChild(engine::LayerColor::create(Color4B(255, 0, 0, 255), 150, 150));
    scene->addChild(clip);
    engine::PixelFrame frame = drawFrame();
    EXPECT_PRED3(near, rgbAt(frame, 250, 250), BLUE, 3) << "inside both";
    EXPECT_PRED3(near, rgbAt(frame, 250, 350), BLACK, 3) << "inside the panel only";
    EXPECT_PRED3(near, rgbAt(frame, 150, 250), BLACK, 3) << "inside the square only";
    EXPECT_PRED3(near, rgbAt(frame, 120, 120), RED, 3) << "after the panel: the square's clip";
    EXPECT_PRED3(near, rgbAt(frame, 50, 50), BLACK, 3);
}

TEST_F(GlRendererTest, PicturesAreUploadedOnceAndSpritesSharingOneAreBatched) {
    // Two pictures taking turns still go out in one call: they share a page.
    std::string files[2] = {halves(),
                            picture("dot.png", 8, 8, [](int, int) { return 0xFFFFFFFFu; })};
    engine::Scene* scene = startScene();
    for (int i = 0; i < 60; ++i) {
        engine::Sprite* sprite = engine::Sprite::create(files[i % 2]);
        // Ten columns 44 apart and six rows 30 apart keep the 40 x 20 pictures from overlapping.
        sprite->setPosition(static_cast<float>(20 + (i % 10) * 44),
                            static_cast<float>(20 + (i / 10) * 30));
        scene->addChild(sprite);
    }
    // Several frames are drawn so that a renderer uploading again in each one would push the count
    // past 2.
    step(3);
    EXPECT_EQ(drawing.renderer()->textures().uploads(), 2);
    EXPECT_EQ(drawing.renderer()->lastFrameDrawCalls(), 1);
}

TEST_F(GlRendererTest, APictureThatCannotBeDecodedDrawsAMagentaBoxAndLogsOnce) {
    std::string file = halves();
    engine::Scene* scene = startScene();
    engine::Sprite* sprite = engine::Sprite::create(file);
    sprite->setPosition(100, 100);
    scene->addChild(sprite);
    // The cache has it already; the file goes bad before the first draw.
    pictures->write(file, "not a picture");
    expectLog("Renderer: cannot draw picture");
    // With the frame drawn below this makes three attempts to draw the picture, so a message per
    // frame would give three lines and not one.
    step(2);
    engine::PixelFrame frame = drawFrame();
    EXPECT_PRED3(near, rgbAt(frame, 100, 100), MAGENTA, 3);
    std::size_t lines = 0;
    for (const std::string& line : log.lines()) {
        if (line.find("Renderer: cannot draw picture") != std::string::npos) ++lines;
    }
    EXPECT_EQ(lines, 1u);
}

TEST_F(GlRendererTest, PictureFontsDrawTheirCells) {
    // Cells '0' red, '1' green, '2' blue, each 10 x 10.
    std::string digits = picture("digits.png", 30, 10, [](int x, int) -> std::uint32_t {
        return x < 10 ? 0xFF0000FF : x < 20 ? 0x00FF00FF : 0x0000FFFF;
    });
    engine::Scene* scene = startScene();
    // A character's cell is its distance from '0': '2' takes cell 2, while 'x' is 72 places on and
    // has none. It still takes up its width, so the four characters start at x 100, 110, 120 and
    // 130.
    engine::LabelAtlas* label = engine::LabelAtlas::create("2x10", digits, 10, 10, '0');
    ASSERT_NE(label, nullptr);
    label->setPosition(100, 100);
    scene->addChild(label);
    engine::PixelFrame frame = drawFrame();
    EXPECT_PRED3(near, rgbAt(frame, 105, 105), BLUE, 3);
    EXPECT_PRED3(near, rgbAt(frame, 115, 105), BLACK, 3) << "no cell for 'x'";
    EXPECT_PRED3(near, rgbAt(frame, 125, 105), GREEN, 3);
    EXPECT_PRED3(near, rgbAt(frame, 135, 105), RED, 3);
}

TEST_F(GlRendererTest, TextLabelsDrawGlyphsInTheirColourInsideTheirBox) {
    ASSERT_TRUE(drawing.renderer()->hasFont()) << "a CJK font is needed (fonts-wqy-microhei)";
    // The second text is two CJK characters of three UTF-8 bytes each, which a font with Latin
    // glyphs alone could not draw.
    for (const char* text : {"Score 123", "\xE5\x85\xB3\xE5\x8D\xA1"}) {
        SCOPED_TRACE(text);
        engine::Scene* scene = startScene();
        engine::Label* label = engine::Label::createWithTTF(text, "font.ttf", 40);
        label->setTextColor(Color4B(255, 255, 0, 255));
        label->setPosition(240, 400);
        scene->addChild(label);
        engine::PixelFrame frame = drawFrame();
        // Glyphs are centred in their cells; a wide one may poke out a little.
        engine::Rect box = label->getBoundingBox();
        // Moving the left edge by 4 and widening by 8 gives 4 points of slack on both sides, and
        // none above or below.
        box.origin.x -= 4;
        box.size.width += 8;
        int inside = 0, outside = 0;
        for (int y = 0; y < frame.height; ++y) {
            for (int x = 0; x < frame.width; ++x) {
                std::uint32_t rgb = frame.pixel(x, y) >> 8;
                if (rgb == BLACK) continue;
                // Smoothed edges are darker shades of yellow, so red and green vary while blue
                // stays at zero.
                EXPECT_EQ(rgb & 0xFF, 0u) << "yellow glyphs (no blue)";
                const float wx = static_cast<float>(x) + 0.5f;
                // Row 0 is the top of the frame, so the centre of row y lies at height - y - 0.5:
                // row 0 of 800 is at world y 799.5.
                const float wy = static_cast<float>(frame.height - y) - 0.5f;
                (box.containsPoint(Vec2(wx, wy)) ? inside : outside)++;
            }
        }
        // Enough lit pixels to tell real glyphs from an empty label, which would pass the check on
        // the outside alone.
        EXPECT_GT(inside, 150);
        EXPECT_EQ(outside, 0);
    }
}

TEST_F(GlRendererTest, WithoutAFontTextIsDrawnAsBoxesAfterOneLogLine) {
    // The fixture has already opened the renderer, so it is closed and opened again with the
    // variable set.
    drawing.close();
    setenv("BUBBLE_FONT", "/nonexistent/font.ttf", 1);
    expectLog("Renderer: no usable font");
    std::string error;
    bool opened = drawing.open(&error);
    // Comes before the assertion, which may leave the test early, so that the setting cannot reach
    // later tests.
    unsetenv("BUBBLE_FONT");
    ASSERT_TRUE(opened) << error;
    EXPECT_FALSE(drawing.renderer()->hasFont());
    engine::Scene* scene = startScene();
    engine::Label* label = engine::Label::createWithTTF("ab", "font.ttf", 40);
    label->setPosition(240, 400);
    scene->addChild(label);
    engine::PixelFrame frame = drawFrame();
    // Cells of 20 x 48 from x = 220: a box's left edge is lit, its middle not.
    EXPECT_PRED3(near, rgbAt(frame, 221.5f, 400), WHITE, 3);
    EXPECT_PRED3(near, rgbAt(frame, 230, 400), BLACK, 3);
    std::size_t lines = 0;
    for (const std::string& line : log.lines()) {
        lines += line.find("Renderer: no usable font") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(lines, 1u);
}

TEST_F(GlRendererTest, TheFadeDarkensTowardsItsMiddle) {
    engine::Scene* first = startScene();
    // Both scenes are plain white, so any darkening comes from the fade's cover and not from
    // either scene.
    first->addChild(engine::LayerColor::create(Color4B(255, 255, 255, 255)));
    step(1);
    engine::Scene* second = engine::Scene::create();
    second->addChild(engine::LayerColor::create(Color4B(255, 255, 255, 255)));
    director()->replaceScene(engine::TransitionFade::create(1.0f, second));
    // The fade starts in the next frame and steps from the one after.
    step(16);  // a quarter through: the cover is half opaque
    // Reads the frame already drawn; drawFrame would step once more and move the fade on.
    std::uint32_t quarter = rgbAt(drawing.capture(), 240, 400);
    // Now 30 of 60 frames are through, the darkest point.
    step(15);
    std::uint32_t middle = rgbAt(drawing.capture(), 240, 400);
    EXPECT_PRED3(near, quarter, 0x808080u, 6);
    EXPECT_PRED3(near, middle, BLACK, 6);
}

}  // namespace

}  // namespace rendertest
