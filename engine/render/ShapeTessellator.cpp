/*
 * Converts one recorded shape at a time into loose triangles, grouped into pieces of a single
 * colour. Round shapes first become a list of rim points, and after that filled areas are cut as
 * fans while edges are built from rectangular bands. Pieces are appended to the caller's list,
 * which is not cleared here, so several shapes can share it in call order.
 */
#include "engine/render/ShapeTessellator.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

using Kind = DrawNode::Shape::Kind;
constexpr float TWO_PI = 6.28318530717958647692f;

// Joins polygon[0] to each later edge, so n points give n - 2 triangles: five points make (0,1,2),
// (0,2,3) and (0,3,4). Writing the test as i + 1 < size also keeps an empty list from wrapping
// below zero.
void fan(const std::vector<Vec2>& polygon, std::vector<Vec2>* triangles) {
    for (std::size_t i = 1; i + 1 < polygon.size(); ++i) {
        triangles->insert(triangles->end(), {polygon[0], polygon[i], polygon[i + 1]});
    }
}

// The first point is not repeated at the end; fan() does not need it and outline() closes the loop
// itself.
std::vector<Vec2> ring(const Vec2& centre, float radius, float startAngle, unsigned sides) {
    std::vector<Vec2> points;
    points.reserve(sides);
    for (unsigned i = 0; i < sides; ++i) {
        float angle = startAngle + TWO_PI * static_cast<float>(i) / static_cast<float>(sides);
        points.push_back(centre + Vec2(std::cos(angle), std::sin(angle)) * radius);
    }
    return points;
}

// A band of the given width along a to b (square ends).
void band(const Vec2& a, const Vec2& b, float width, std::vector<Vec2>* triangles) {
    Vec2 along = b - a;
    float length = std::sqrt(along.x * along.x + along.y * along.y);
    // Coincident ends have no direction, and the division by length below would fail.
    if (length <= 0) return;
    // For a = (0,0), b = (10,0) and width 2 the normal is (0,1), so the strip runs from y = -1 to
    // y = 1.
    Vec2 normal = Vec2(-along.y / length, along.x / length) * (width / 2);
    triangles->insert(triangles->end(),
                      {a - normal, b - normal, b + normal, a - normal, b + normal, a + normal});
}

void outline(const std::vector<Vec2>& closed, float width, std::vector<Vec2>* triangles) {
    for (std::size_t i = 0; i < closed.size(); ++i) {
        // The modulo joins the last point back to the first.
        band(closed[i], closed[(i + 1) % closed.size()], width, triangles);
    }
}

void disc(const Vec2& centre, float radius, std::vector<Vec2>* triangles) {
    if (radius <= 0) return;
    fan(ring(centre, radius, 0, ShapeTessellator::roundSides(radius)), triangles);
}

}  // namespace

unsigned ShapeTessellator::roundSides(float radius, unsigned asked) {
    // About one side per 3 points of rim keeps large discs round.
    auto bySize = static_cast<unsigned>(std::min(256.0f, std::max(0.0f, radius * TWO_PI / 3)));
    // Only the size-based count is capped at 256; a larger asked value still wins. Radius 30 gives
    // 62 sides, while radius 5 gives 10 and is raised to 16.
    return std::max({MIN_ROUND_SIDES, asked, bySize});
}

void ShapeTessellator::tessellate(const DrawNode::Shape& shape, std::vector<Piece>* out) {
    if (shape.points.empty()) return;
    Piece main{{}, shape.color};
    switch (shape.kind) {
    case Kind::DOT:
        disc(shape.points[0], shape.radius, &main.triangles);
        break;
    case Kind::CIRCLE: {
        if (shape.radius <= 0) break;
        std::vector<Vec2> rim = ring(shape.points[0], shape.radius, shape.angle,
                                     roundSides(shape.radius, shape.segments));
        if (shape.filled) {
            fan(rim, &main.triangles);
        } else {
            outline(rim, OUTLINE_WIDTH, &main.triangles);
        }
        break;
    }
    case Kind::RECT:
    case Kind::POLYGON:
        if (shape.kind == Kind::POLYGON || shape.filled) {
            fan(shape.points, &main.triangles);
        } else {
            outline(shape.points, OUTLINE_WIDTH, &main.triangles);
        }
        break;
    case Kind::LINE:
        if (shape.points.size() == 2) {
            band(shape.points[0], shape.points[1], OUTLINE_WIDTH, &main.triangles);
        }
        break;
    case Kind::SEGMENT:
        if (shape.points.size() == 2) {
            // When both ends coincide the band adds nothing, but the discs still draw a dot.
            band(shape.points[0], shape.points[1], shape.radius * 2, &main.triangles);
            disc(shape.points[0], shape.radius, &main.triangles);
            disc(shape.points[1], shape.radius, &main.triangles);
        }
        break;
    }
    if (!main.triangles.empty()) out->push_back(std::move(main));
    if (shape.kind == Kind::POLYGON && shape.borderWidth > 0 && shape.points.size() >= 2) {
        Piece border{{}, shape.borderColor};
        // The band is centred on the edge, so doubling leaves borderWidth on either side: a border
        // of 3 makes a band 6 wide.
        outline(shape.points, shape.borderWidth * 2, &border.triangles);
        out->push_back(std::move(border));
    }
}

}  // namespace engine
