/*
 * Keeps a list of shapes in the node's own space and answers geometric questions about them. The
 * draw calls do no drawing; they only append records, which stay until clear() and are read later
 * by the point tests, the bounds and whatever renders the node. Only shapes marked as filled count
 * for hits and bounds, so outlines and thin lines are ignored by both.
 */
#include "engine/scene/DrawNode.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"

namespace engine {

namespace {

float dot(const Vec2& a, const Vec2& b) { return a.x * b.x + a.y * b.y; }

// Tolerance in node units, so that a point on a border is not lost to rounding.
constexpr float EDGE_EPSILON = 1e-4f;

// Projects p onto the line and clamps the result to the segment. For a = (0,0), b = (10,0) and p =
// (13,4), t is 1.3 and becomes 1, so the distance is measured to b and is 5. A segment of zero
// length uses a.
float distanceToSegment(const Vec2& p, const Vec2& a, const Vec2& b) {
    Vec2 ab = b - a;
    float lengthSquared = dot(ab, ab);
    float t = lengthSquared > 0 ? std::clamp(dot(p - a, ab) / lengthSquared, 0.0f, 1.0f) : 0.0f;
    return p.getDistance(a + ab * t);
}

// Even-odd rule, with points on an edge counted as inside.
bool polygonContains(const std::vector<Vec2>& polygon, const Vec2& p) {
    if (polygon.size() < 3) return false;
    bool inside = false;
    // j trails i by one and starts at the last point, which includes the closing edge.
    for (std::size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
        const Vec2& a = polygon[i];
        const Vec2& b = polygon[j];
        if (distanceToSegment(p, a, b) <= EDGE_EPSILON) return true;
        // One comparison per end counts a vertex shared by two edges consistently. It also skips
        // horizontal edges, so b.y - a.y below is not zero.
        if ((a.y > p.y) != (b.y > p.y)) {
            float xAtY = a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y);
            // Counts crossings to the right of p. In a square from (0,0) to (10,10), the point
            // (5,5) has edges at x = 0 and x = 10; only the second flips the flag, so it is
            // inside.
            if (p.x < xAtY) inside = !inside;
        }
    }
    return inside;
}

bool shapeContains(const DrawNode::Shape& shape, const Vec2& p) {
    using Kind = DrawNode::Shape::Kind;
    if (!shape.filled || shape.points.empty()) return false;
    switch (shape.kind) {
    case Kind::DOT:
    case Kind::CIRCLE:
        // Tests the true circle, not the many-sided polygon that is drawn, so angle and segments
        // do not matter here.
        return p.getDistance(shape.points[0]) <= shape.radius + EDGE_EPSILON;
    case Kind::RECT:
    case Kind::POLYGON:
        return polygonContains(shape.points, p);
    case Kind::SEGMENT:
        return shape.points.size() == 2 && distanceToSegment(p, shape.points[0], shape.points[1]) <=
                                               shape.radius + EDGE_EPSILON;
    case Kind::LINE:
        return false;
    }
    return false;
}

// The corners go around the rectangle, so neighbours in the list form its edges. The two given
// points may be any opposite corners; swapping them changes only the order.
std::vector<Vec2> rectCorners(const Vec2& origin, const Vec2& dest) {
    return {origin, Vec2(dest.x, origin.y), dest, Vec2(origin.x, dest.y)};
}

}  // namespace

DrawNode* DrawNode::create() {
    auto* node = new DrawNode();
    if (!node->init()) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

void DrawNode::drawDot(const Vec2& position, float radius, const Color4F& color) {
    Shape shape;
    shape.kind = Shape::Kind::DOT;
    shape.points = {position};
    shape.radius = radius;
    shape.filled = true;
    shape.color = color;
    shapes_.push_back(shape);
}

void DrawNode::drawCircle(const Vec2& center, float radius, float angle, unsigned int segments,
                          bool drawLineToCenter, const Color4F& color) {
    // filled is left at its default here, which is what separates this record from that of
    // drawSolidCircle.
    Shape shape;
    shape.kind = Shape::Kind::CIRCLE;
    shape.points = {center};
    shape.radius = radius;
    shape.angle = angle;
    shape.segments = segments;
    shape.color = color;
    shapes_.push_back(shape);
    if (drawLineToCenter) {
        // The spoke ends at the rim point for angle and is stored as a separate LINE record after
        // the circle.
        Vec2 rim = center + Vec2(std::cos(angle), std::sin(angle)) * radius;
        drawLine(center, rim, color);
    }
}

void DrawNode::drawSolidCircle(const Vec2& center, float radius, float angle, unsigned int segments,
                               const Color4F& color) {
    Shape shape;
    shape.kind = Shape::Kind::CIRCLE;
    shape.points = {center};
    shape.radius = radius;
    shape.angle = angle;
    shape.segments = segments;
    shape.filled = true;
    shape.color = color;
    shapes_.push_back(shape);
}

void DrawNode::drawRect(const Vec2& origin, const Vec2& dest, const Color4F& color) {
    Shape shape;
    shape.kind = Shape::Kind::RECT;
    shape.points = rectCorners(origin, dest);
    shape.color = color;
    shapes_.push_back(shape);
}

void DrawNode::drawSolidRect(const Vec2& origin, const Vec2& dest, const Color4F& color) {
    Shape shape;
    shape.kind = Shape::Kind::RECT;
    shape.points = rectCorners(origin, dest);
    shape.filled = true;
    shape.color = color;
    shapes_.push_back(shape);
}

void DrawNode::drawLine(const Vec2& from, const Vec2& to, const Color4F& color) {
    Shape shape;
    shape.kind = Shape::Kind::LINE;
    shape.points = {from, to};
    shape.color = color;
    shapes_.push_back(shape);
}

void DrawNode::drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& color) {
    // The radius is half the thickness, and it also rounds the ends in the hit test.
    Shape shape;
    shape.kind = Shape::Kind::SEGMENT;
    shape.points = {from, to};
    shape.radius = radius;
    shape.filled = true;
    shape.color = color;
    shapes_.push_back(shape);
}

void DrawNode::drawPolygon(const Vec2* points, int count, const Color4F& fillColor,
                           float borderWidth, const Color4F& borderColor) {
    // Checked before the range is built, because a null pointer or a negative count could not form
    // a valid vector. A null pointer is logged as 0 points.
    if (!points || count < 3) {
        log("DrawNode: polygon needs at least 3 points, got %d", points ? count : 0);
        return;
    }
    drawPolygon(std::vector<Vec2>(points, points + count), fillColor, borderWidth, borderColor);
}

void DrawNode::drawPolygon(const std::vector<Vec2>& points, const Color4F& fillColor,
                           float borderWidth, const Color4F& borderColor) {
    if (points.size() < 3) {
        log("DrawNode: polygon needs at least 3 points, got %zu", points.size());
        return;
    }
    // The border travels in the same record as the fill and has no effect on point tests, which
    // use the bare outline.
    Shape shape;
    shape.kind = Shape::Kind::POLYGON;
    shape.points = points;
    shape.filled = true;
    shape.color = fillColor;
    shape.borderWidth = borderWidth;
    shape.borderColor = borderColor;
    shapes_.push_back(shape);
}

void DrawNode::clear() { shapes_.clear(); }

bool DrawNode::containsPoint(const Vec2& local) const {
    return std::any_of(shapes_.begin(), shapes_.end(),
                       [&](const Shape& shape) { return shapeContains(shape, local); });
}

bool DrawNode::containsPoint(const Vec2& local, float alphaThreshold) const {
    return std::any_of(shapes_.begin(), shapes_.end(), [&](const Shape& shape) {
        // The comparison is strict: with a threshold of 0.5, a shape of alpha exactly 0.5 does not
        // count.
        return shape.color.a > alphaThreshold && shapeContains(shape, local);
    });
}

std::optional<Rect> DrawNode::getFilledBounds() const {
    bool any = false;
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
    auto include = [&](const Vec2& p, float pad) {
        // The first point seeds all four limits; otherwise the zeros above would stretch the box
        // to the origin.
        if (!any) {
            minX = maxX = p.x;
            minY = maxY = p.y;
            any = true;
        }
        minX = std::min(minX, p.x - pad);
        minY = std::min(minY, p.y - pad);
        maxX = std::max(maxX, p.x + pad);
        maxY = std::max(maxY, p.y + pad);
    };
    for (const Shape& shape : shapes_) {
        if (!shape.filled) continue;
        // Padding by the radius covers round shapes: a dot at (5,5) with radius 3 gives x and y
        // from 2 to 8, returned as origin (2,2) and size 6 x 6.
        for (const Vec2& p : shape.points) include(p, shape.radius);
    }
    // No filled shape is reported as no value, which callers can tell apart from a real box of
    // zero size.
    if (!any) return std::nullopt;
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

}  // namespace engine
