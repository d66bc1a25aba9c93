#pragma once

#include <optional>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Rect.h"
#include "engine/base/Vec2.h"
#include "engine/scene/Node.h"

namespace engine {

// Vector primitives in the node's own space. Headless: every primitive is
// recorded (in call order) for drawing and for hit tests; the node itself
// is drawn as one renderer record.
class DrawNode : public Node {
public:
    struct Shape {
        enum class Kind { DOT, CIRCLE, RECT, POLYGON, LINE, SEGMENT };
        Kind kind = Kind::DOT;
        // DOT, CIRCLE: the centre. RECT: the four corners, counter-clockwise
        // from the origin. POLYGON: its vertices. LINE, SEGMENT: both ends.
        std::vector<Vec2> points;
        float radius = 0;  // DOT, CIRCLE; SEGMENT: half its thickness
        float angle = 0;   // CIRCLE: start angle in radians
        unsigned int segments = 0;
        bool filled = false;  // covers an area (and so takes hits)
        Color4F color;        // fill, or the stroke of an outline
        float borderWidth = 0;
        Color4F borderColor;
    };

    static DrawNode* create();

    void drawDot(const Vec2& position, float radius, const Color4F& color);
    void drawCircle(const Vec2& center, float radius, float angle, unsigned int segments,
                    bool drawLineToCenter, const Color4F& color);
    void drawSolidCircle(const Vec2& center, float radius, float angle, unsigned int segments,
                         const Color4F& color);
    // Axis-aligned; origin and dest are opposite corners.
    void drawRect(const Vec2& origin, const Vec2& dest, const Color4F& color);
    void drawSolidRect(const Vec2& origin, const Vec2& dest, const Color4F& color);
    void drawLine(const Vec2& from, const Vec2& to, const Color4F& color);
    // A thick line with round ends, `radius` being half its thickness.
    void drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& color);
    // The fill is drawn even when fully transparent; the border lies on the
    // edges and is not part of the hit area.
    void drawPolygon(const Vec2* points, int count, const Color4F& fillColor, float borderWidth,
                     const Color4F& borderColor);
    void drawPolygon(const std::vector<Vec2>& points, const Color4F& fillColor, float borderWidth,
                     const Color4F& borderColor);
    void clear();

    const std::vector<Shape>& getShapes() const { return shapes_; }

    // Whether a point in this node's space lies in one of the filled shapes
    // (dots, solid circles, solid rectangles, polygons, segments); edges count
    // as inside. The second form counts only shapes whose colour alpha is
    // above `alphaThreshold`.
    bool containsPoint(const Vec2& local) const;
    bool containsPoint(const Vec2& local, float alphaThreshold) const;

    // The smallest rectangle around the filled shapes, or nothing.
    std::optional<Rect> getFilledBounds() const;

protected:
    DrawNode() = default;

private:
    std::vector<Shape> shapes_;
};

}  // namespace engine
