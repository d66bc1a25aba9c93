#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "PictureWriter.h"

namespace pnggen {

// An RGBA picture being painted, rows top to bottom, y down. Shapes are
// anti-aliased by sampling each pixel 4 x 4 times and blended over what is
// there (straight alpha).
class Canvas {
public:
    Canvas(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    Rgba at(int x, int y) const;
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }

    // Top colour to bottom colour over the whole picture.
    void verticalGradient(const Rgba& top, const Rgba& bottom);
    // Paints `colour(x, y)` (sample point in pixels) wherever `inside(x, y)`
    // holds, weighted by the share of samples inside.
    void shape(const std::function<bool(float, float)>& inside,
               const std::function<Rgba(float, float)>& colour);
    void shape(const std::function<bool(float, float)>& inside, const Rgba& colour);
    // A disc lit from the top left: lighter there, darker at the rim.
    void shadedDisc(float cx, float cy, float radius, const Rgba& colour);
    void roundedBox(float x0, float y0, float x1, float y1, float radius, const Rgba& colour);
    void polygon(const std::vector<std::pair<float, float>>& points, const Rgba& colour);
    // Text centred on (cx, cy), `size` pixels high, shrunk to fit maxWidth;
    // nothing when no font is found.
    void text(const std::string& text, float cx, float cy, float size, float maxWidth,
              const Rgba& colour);

    bool writePng(const std::string& path) const;

private:
    void blend(int x, int y, const Rgba& colour, float coverage);

    int width_, height_;
    std::vector<std::uint8_t> pixels_;
};

}  // namespace pnggen
