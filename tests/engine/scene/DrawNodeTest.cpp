/*
 * Checks that DrawNode stores its drawing calls as a list of shapes and that hit testing works on
 * that list. Nothing is rendered: the tests draw on the fixture's node, then read getShapes or ask
 * containsPoint. DrawNodeHitTest adds a parameter to the same fixture, pairing a drawing function
 * with points that must lie inside or outside. Filled shapes take hits, edges included, while
 * outlines and lines don't.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/scene/DrawNode.h"
#include "tests/support/LogCapture.h"

namespace {

using engine::Color4F;
using engine::DrawNode;
using engine::Vec2;
using Kind = engine::DrawNode::Shape::Kind;

const Color4F RED{1, 0, 0, 1};
// Fully transparent, to tell a shape that is filled from one that can be seen.
const Color4F CLEAR{0, 0, 0, 0};

class DrawNodeTest : public ::testing::Test {
protected:
    // The extra reference keeps the node alive for the whole test. TearDown gives it back before
    // draining the pool, so that nothing outlives the test.
    void SetUp() override {
        node = DrawNode::create();
        node->retain();
    }
    void TearDown() override {
        node->release();
        engine::AutoreleasePool::instance().drain();
    }
    DrawNode* node = nullptr;
};

// Eight calls record nine shapes, because the circle drawn with its line to the centre adds a
// LINE. At angle 0 that line runs from the centre (4, 5) to (4 + 6, 5) = (10, 5).
TEST_F(DrawNodeTest, EveryPrimitiveIsRecordedInCallOrder) {
    node->drawDot({1, 2}, 3, RED);
    node->drawSolidCircle({4, 5}, 6, 0.5f, 20, RED);
    node->drawCircle({4, 5}, 6, 0, 20, true, RED);
    node->drawSolidRect({0, 0}, {10, 5}, RED);
    node->drawRect({0, 0}, {10, 5}, RED);
    node->drawLine({0, 0}, {3, 4}, RED);
    node->drawSegment({0, 0}, {3, 4}, 2, RED);
    std::vector<Vec2> triangle{{0, 0}, {4, 0}, {0, 4}};
    node->drawPolygon(triangle.data(), 3, CLEAR, 1, RED);

    // Only what all kinds share is compared in the loop; angle, segments and border values are
    // checked afterwards on the shapes that have them.
    struct Expected {
        Kind kind;
        bool filled;
        std::vector<Vec2> points;
        float radius;
    };
    std::vector<Expected> expected{
        {Kind::DOT, true, {{1, 2}}, 3},
        {Kind::CIRCLE, true, {{4, 5}}, 6},
        {Kind::CIRCLE, false, {{4, 5}}, 6},
        {Kind::LINE, false, {{4, 5}, {10, 5}}, 0},  // the line to the centre
        {Kind::RECT, true, {{0, 0}, {10, 0}, {10, 5}, {0, 5}}, 0},
        {Kind::RECT, false, {{0, 0}, {10, 0}, {10, 5}, {0, 5}}, 0},
        {Kind::LINE, false, {{0, 0}, {3, 4}}, 0},
        {Kind::SEGMENT, true, {{0, 0}, {3, 4}}, 2},
        {Kind::POLYGON, true, triangle, 0},
    };
    const auto& shapes = node->getShapes();
    // Must stop the test on a mismatch, since the loop uses one index for both lists. The point
    // counts below are asserted for the same reason.
    ASSERT_EQ(shapes.size(), expected.size());
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(shapes[i].kind, expected[i].kind);
        EXPECT_EQ(shapes[i].filled, expected[i].filled);
        ASSERT_EQ(shapes[i].points.size(), expected[i].points.size());
        for (std::size_t p = 0; p < shapes[i].points.size(); ++p) {
            EXPECT_TRUE(shapes[i].points[p].equals(expected[i].points[p]));
        }
        EXPECT_FLOAT_EQ(shapes[i].radius, expected[i].radius);
    }
    EXPECT_FLOAT_EQ(shapes[1].angle, 0.5f);
    EXPECT_EQ(shapes[1].segments, 20u);
    // The last shape is the polygon: a transparent fill with a red border of width 1.
    EXPECT_FLOAT_EQ(shapes.back().color.a, 0);
    EXPECT_FLOAT_EQ(shapes.back().borderWidth, 1);
    EXPECT_FLOAT_EQ(shapes.back().borderColor.r, 1);

    node->clear();
    EXPECT_TRUE(node->getShapes().empty());
    // The point was the centre of the dot, so a hit here would mean that clear left shapes behind
    // for the hit test.
    EXPECT_FALSE(node->containsPoint({1, 2}));
}

// Too few points and a null array are both skipped without recording a shape. The counted message
// names 2 points, so it matches the first call only.
TEST_F(DrawNodeTest, PolygonWithTooFewPointsIsLoggedAndSkipped) {
    testsupport::LogCapture logs;
    std::vector<Vec2> two{{0, 0}, {1, 1}};
    node->drawPolygon(two.data(), 2, RED, 0, RED);
    node->drawPolygon(nullptr, 5, RED, 0, RED);
    EXPECT_TRUE(node->getShapes().empty());
    EXPECT_EQ(logs.count("DrawNode: polygon needs at least 3 points, got 2"), 1u);
}

// The name becomes the suffix of the test's name, so it may hold only letters, digits and
// underscores and must differ from the other cases.
struct HitCase {
    const char* name;
    std::function<void(DrawNode*)> draw;
    std::vector<Vec2> inside;
    std::vector<Vec2> outside;
};

class DrawNodeHitTest : public DrawNodeTest, public ::testing::WithParamInterface<HitCase> {};

TEST_P(DrawNodeHitTest, FilledShapesTakeHitsWithEdgesInside) {
    GetParam().draw(node);
    for (const Vec2& p : GetParam().inside) {
        EXPECT_TRUE(node->containsPoint(p)) << p.x << "," << p.y;
    }
    for (const Vec2& p : GetParam().outside) {
        EXPECT_FALSE(node->containsPoint(p)) << p.x << "," << p.y;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, DrawNodeHitTest,
    ::testing::Values(
        HitCase{"dot",
                [](DrawNode* n) {
                    // The point (15, 10) is exactly one radius away and counts as inside. (13, 13)
                    // is about 4.24 from the centre and hits; (14, 14) is about 5.66 away and
                    // misses.
                    n->drawDot({10, 10}, 5, RED);
                },
                {{10, 10}, {15, 10}, {13, 13}},
                {{15.1f, 10}, {14, 14}}},
        HitCase{"solid_circle",
                [](DrawNode* n) {
                    // (5, 5) is about 7.07 from the centre, within 8, while (6, 6) is about 8.49
                    // away, although both lie within the circle's bounding box.
                    n->drawSolidCircle({0, 0}, 8, 0, 30, RED);
                },
                {{0, -8}, {5, 5}},
                {{6, 6}, {0, 8.1f}}},
        HitCase{"solid_rect_any_corner_order",
                [](DrawNode* n) {
                    // The corners come with the larger one first, so a test comparing them as
                    // given would reject every point.
                    n->drawSolidRect({20, 10}, {0, 0}, RED);
                },
                {{0, 0}, {20, 10}, {10, 5}},
                {{-0.1f, 5}, {10, 10.1f}}},
        HitCase{
            "concave_polygon",
            [](DrawNode* n) {
                // An L: the notch at the top right is outside.
                n->drawPolygon({{0, 0}, {10, 0}, {10, 5}, {5, 5}, {5, 10}, {0, 10}}, RED, 0, RED);
            },
            {{2, 8}, {8, 2}, {5, 5}, {10, 2}},
            {{8, 8}, {11, 2}, {-1, -1}}},
        HitCase{"transparent_polygon_still_covers",
                [](DrawNode* n) {
                    // Alpha 0 doesn't stop a hit when no threshold is asked for. (2, 2) lies on
                    // the slanted edge x + y = 4 and counts as inside.
                    n->drawPolygon({{0, 0}, {4, 0}, {0, 4}}, CLEAR, 0, RED);
                },
                {{1, 1}, {2, 2}},
                {{3, 3}}},
        HitCase{"segment_is_a_capsule",
                [](DrawNode* n) {
                    // The ends are round with radius 2: (11, 1) is about 1.41 from the end (10, 0)
                    // and hits, while (-2, 1) is about 2.24 from (0, 0) and misses.
                    n->drawSegment({0, 0}, {10, 0}, 2, RED);
                },
                {{5, 2}, {-2, 0}, {11, 1}},
                {{5, 2.1f}, {-2, 1}}},
        HitCase{"outlines_take_no_hits",
                [](DrawNode* n) {
                    // The three outlines pass through or surround the tested points, and still
                    // none of them is hit, not even directly on a line.
                    n->drawRect({0, 0}, {10, 10}, RED);
                    n->drawCircle({5, 5}, 5, 0, 20, true, RED);
                    n->drawLine({0, 0}, {10, 10}, RED);
                },
                {},
                {{5, 5}, {0, 0}, {10, 10}}}),
    [](const ::testing::TestParamInfo<HitCase>& info) { return std::string(info.param.name); });

// The first dot has alpha 0.3: it passes a threshold of 0.2, fails 0.5, and is hit again when no
// threshold is given.
TEST_F(DrawNodeTest, AlphaThresholdSkipsShapesNotOpaqueEnough) {
    node->drawDot({0, 0}, 5, Color4F(1, 1, 1, 0.3f));
    node->drawDot({20, 0}, 5, Color4F(1, 1, 1, 0.8f));
    EXPECT_TRUE(node->containsPoint({0, 0}, 0.2f));
    EXPECT_FALSE(node->containsPoint({0, 0}, 0.5f));
    EXPECT_TRUE(node->containsPoint({20, 0}, 0.5f));
    EXPECT_TRUE(node->containsPoint({0, 0}));
}

}  // namespace
