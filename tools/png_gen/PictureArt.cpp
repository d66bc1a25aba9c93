/*
 * Draws a picture for a resource from nothing but its file name and size. kindOf sorts the name
 * into a kind, first by known name patterns and then by size, and paint draws that kind on a new
 * Canvas using the small helpers above them. Both work on the name without its extension, and
 * paint cuts the colour word, digit or mark out at the same offsets kindOf tested, so the two must
 * change together. Kinds without fixed colours take their hue from the full name.
 */
#include "PictureArt.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace pnggen {

namespace {

using Kind = PictureArt::Kind;
constexpr float PI = 3.14159265f;

bool startsWith(const std::string& s, const std::string& prefix) { return s.rfind(prefix, 0) == 0; }

// The five bubble colours, by the name's colour word.
bool bubbleColour(const std::string& word, Rgba* colour) {
    static const std::map<std::string, Rgba> colours = {
        {"Hong", {226, 38, 38, 255}}, {"Huang", {246, 206, 28, 255}}, {"Lan", {36, 104, 232, 255}},
        {"Lv", {46, 184, 62, 255}},   {"Zi", {156, 60, 214, 255}},
    };
    auto found = colours.find(word);
    // The match is exact and case-sensitive, and on a miss the caller's colour is left as it was.
    if (found == colours.end()) return false;
    *colour = found->second;
    return true;
}

// Cuts at the last dot only, so "a.b.png" becomes "a.b".
std::string stem(const std::string& name) {
    std::size_t dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

// h is in turns, not degrees, and wraps past 1, so 1.05 is the same hue as 0.05; it must not be
// negative, since fmod keeps the sign. s and v run from 0 to 1, or the bytes would overflow. With
// h 0.5 and s and v at 1, h becomes 3 and case 3 gives 0, 255, 255, which is cyan.
Rgba fromHsv(float h, float s, float v, std::uint8_t a = 255) {
    h = std::fmod(h, 1.0f) * 6;
    const int i = static_cast<int>(h);
    const float f = h - static_cast<float>(i), p = v * (1 - s), q = v * (1 - s * f),
                t = v * (1 - s * (1 - f));
    float r = v, g = t, b = p;
    switch (i % 6) {
    case 1:
        r = q, g = v, b = p;
        break;
    case 2:
        r = p, g = v, b = t;
        break;
    case 3:
        r = p, g = q, b = v;
        break;
    case 4:
        r = t, g = p, b = v;
        break;
    case 5:
        r = v, g = p, b = q;
        break;
    default:
        break;
    }
    auto c = [](float x) { return static_cast<std::uint8_t>(std::lround(x * 255)); };
    return Rgba{c(r), c(g), c(b), a};
}

// Joins the red and green bytes into a 16-bit number and scales it to a hue from 0 to just under
// 1: red 128 and green 0 give 0.5.
float hueOf(const std::string& name) {
    Rgba hashed = PictureWriter::fillColourFor(name);
    return static_cast<float>(hashed.r * 256 + hashed.g) / 65536.0f;
}

// k must lie between 0 and 1 to keep the channels within a byte; 0.6 turns 100 into 60. Alpha is
// kept, so a translucent colour stays just as translucent.
Rgba darker(const Rgba& c, float k) {
    return Rgba{static_cast<std::uint8_t>(c.r * k), static_cast<std::uint8_t>(c.g * k),
                static_cast<std::uint8_t>(c.b * k), c.a};
}

// Ten corners, 36 degrees apart, alternate between the outer radius and 0.45 of it. Since y points
// down, the starting angle of -90 degrees puts the first tip at the top.
void star(Canvas& canvas, float cx, float cy, float outer, const Rgba& colour) {
    std::vector<std::pair<float, float>> points;
    for (int i = 0; i < 10; ++i) {
        float r = i % 2 == 0 ? outer : outer * 0.45f;
        float angle = -PI / 2 + static_cast<float>(i) * PI / 5;
        points.emplace_back(cx + r * std::cos(angle), cy + r * std::sin(angle));
    }
    canvas.polygon(points, colour);
}

// The cell width doubles as the text's maxWidth, so a tall, narrow cell shrinks its digit instead
// of letting it run into the next one.
void digit(Canvas& canvas, char c, float x0, float width, const Rgba& colour) {
    const float h = static_cast<float>(canvas.height());
    canvas.text(std::string(1, c), x0 + width / 2, h / 2, h * 0.95f, width, colour);
}

// Each mark is layered from back to front within a radius that leaves a one-pixel margin. A word
// that matches no branch paints nothing, and the canvas stays transparent.
void mark(Canvas& canvas, const std::string& which) {
    const float w = static_cast<float>(canvas.width()), h = static_cast<float>(canvas.height());
    const float cx = w / 2, cy = h / 2, r = std::min(w, h) / 2 - 1;
    if (which == "cloud") {
        // Puffs over the colour bubble under it.
        const Rgba puff{236, 240, 246, 215};
        // The three puffs form one shape on purpose: drawn one by one, this translucent colour
        // would grow denser where they overlap.
        canvas.shape(
            [=](float x, float y) {
                return std::hypot(x - cx + r * 0.4f, y - cy - r * 0.1f) < r * 0.45f ||
                       std::hypot(x - cx - r * 0.4f, y - cy - r * 0.1f) < r * 0.45f ||
                       std::hypot(x - cx, y - cy + r * 0.2f) < r * 0.55f;
            },
            puff);
    } else if (which == "blackhole") {
        canvas.shadedDisc(cx, cy, r, Rgba{70, 30, 110, 255});
        canvas.shape([=](float x, float y) { return std::hypot(x - cx, y - cy) < r * 0.6f; },
                     Rgba{8, 4, 16, 255});
        // Without a font this ring is missing, but the disc and its dark core are still drawn.
        canvas.text("O", cx, cy, h * 0.5f, w, Rgba{200, 150, 255, 255});
    } else if (which == "lightning") {
        canvas.shadedDisc(cx, cy, r, Rgba{120, 200, 250, 255});
        canvas.polygon({{cx + r * 0.15f, cy - r * 0.85f},
                        {cx - r * 0.45f, cy + r * 0.1f},
                        {cx - r * 0.02f, cy + r * 0.1f},
                        {cx - r * 0.2f, cy + r * 0.85f},
                        {cx + r * 0.45f, cy - r * 0.15f},
                        {cx + r * 0.02f, cy - r * 0.15f}},
                       Rgba{255, 236, 40, 255});
    } else if (which == "fireball") {
        // Moving the smaller disc down by 0.15 r makes its lower edge meet the full radius, which
        // leaves room above for the flame's tip at cy - r.
        canvas.shadedDisc(cx, cy + r * 0.15f, r * 0.85f, Rgba{236, 80, 20, 255});
        canvas.polygon({{cx - r * 0.5f, cy}, {cx, cy - r}, {cx + r * 0.5f, cy}},
                       Rgba{255, 200, 40, 255});
        canvas.shape(
            [=](float x, float y) { return std::hypot(x - cx, y - cy - r * 0.2f) < r * 0.35f; },
            Rgba{255, 230, 120, 255});
    } else if (which == "bird") {
        canvas.shadedDisc(cx, cy, r, Rgba{110, 190, 240, 255});
        canvas.shape(
            [=](float x, float y) {
                // Dividing by the half-axes turns the ellipse test into a unit circle test: the
                // body is 0.6 r wide and 0.45 r high to each side of its centre.
                float dx = (x - cx) / (r * 0.6f), dy = (y - cy - r * 0.1f) / (r * 0.45f);
                return dx * dx + dy * dy < 1;
            },
            Rgba{255, 255, 255, 255});
        canvas.polygon({{cx + r * 0.5f, cy - r * 0.05f},
                        {cx + r * 0.9f, cy + r * 0.1f},
                        {cx + r * 0.5f, cy + r * 0.25f}},
                       Rgba{250, 150, 30, 255});
        canvas.shape(
            [=](float x, float y) {
                return std::hypot(x - cx - r * 0.25f, y - cy + r * 0.05f) < r * 0.1f;
            },
            Rgba{20, 20, 20, 255});
    } else if (which == "cat") {
        const Rgba fur{246, 160, 60, 255};
        // The ears go first so that the head disc covers their inner corners.
        canvas.polygon({{cx - r * 0.8f, cy - r * 0.2f},
                        {cx - r * 0.7f, cy - r},
                        {cx - r * 0.2f, cy - r * 0.6f}},
                       fur);
        canvas.polygon({{cx + r * 0.8f, cy - r * 0.2f},
                        {cx + r * 0.7f, cy - r},
                        {cx + r * 0.2f, cy - r * 0.6f}},
                       fur);
        canvas.shadedDisc(cx, cy + r * 0.1f, r * 0.85f, fur);
        for (float side : {-1.0f, 1.0f}) {
            canvas.shape(
                [=](float x, float y) {
                    return std::hypot(x - cx - side * r * 0.3f, y - cy) < r * 0.12f;
                },
                Rgba{30, 30, 30, 255});
        }
        canvas.polygon({{cx - r * 0.1f, cy + r * 0.25f},
                        {cx + r * 0.1f, cy + r * 0.25f},
                        {cx, cy + r * 0.38f}},
                       Rgba{230, 80, 110, 255});
    }
}

}  // namespace

// The first match wins, so the order of the tests matters. Names with a fixed pattern come before
// the size rules, and the last line takes whatever is left, so each name gets a kind.
PictureArt::Kind PictureArt::kindOf(const std::string& name, int width, int height) {
    const std::string base = stem(name);
    Rgba unused;
    // The prefix test guards substr, which would throw if the name were shorter than the offset. A
    // name like "paopaoCaihong" fails the colour lookup and goes on to the tests below.
    if (startsWith(base, "paopao") && bubbleColour(base.substr(6), &unused)) return Kind::BUBBLE;
    if (startsWith(base, "dian") && bubbleColour(base.substr(4), &unused)) return Kind::DOT;
    if (base == "paopaoCaihong") return Kind::RAINBOW;
    if (base == "paopaoGuang") return Kind::GLOW;
    if (startsWith(base, "mark_")) return Kind::MARK;
    if (base.size() == 5 && startsWith(base, "blue") && std::isdigit(base[4])) return Kind::DIGIT;
    if (base == "ui_num" || startsWith(base, "ui_score0")) return Kind::DIGIT_STRIP;
    // Must come before PANEL, whose limits a picture this large also meets.
    if (width >= 480 && height >= 400) return Kind::BACKGROUND;
    // A 400 x 80 picture is a bar, as 400 is at least 320; at 400 x 110 it would need 440 and
    // falls through.
    if (width >= 300 && height <= 120 && width >= height * 4) return Kind::BAR;
    // Tested after the background and bar sizes, so a very large picture with "star" in its name
    // is still a background.
    if (base.find("star") != std::string::npos && base.find("bg") == std::string::npos) {
        return Kind::STAR;
    }
    if (width >= 200 && height >= 200) return Kind::PANEL;
    return Kind::BUTTON;
}

Canvas PictureArt::paint(const std::string& name, int width, int height) {
    Canvas canvas(width, height);
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    const std::string base = stem(name);
    const float hue = hueOf(name);
    Rgba colour;
    switch (kindOf(name, width, height)) {
    case Kind::BUBBLE:
        // The result can be ignored: kindOf returns BUBBLE only if this same lookup succeeded, so
        // colour is set. The DOT case relies on the same rule.
        bubbleColour(base.substr(6), &colour);
        canvas.shadedDisc(w / 2, h / 2, std::min(w, h) / 2 - 0.5f, colour);
        break;
    case Kind::DOT:
        bubbleColour(base.substr(4), &colour);
        canvas.shadedDisc(w / 2, h / 2, std::min(w, h) / 2 - 1, colour);
        break;
    case Kind::RAINBOW: {
        const float cx = w / 2, cy = h / 2, r = std::min(w, h) / 2 - 0.5f;
        canvas.shape([=](float x, float y) { return std::hypot(x - cx, y - cy) <= r; },
                     [=](float x, float y) {
                         // atan2 spans one full turn, scaled here to 0 to 1. The hue starts at red
                         // on the left, where both ends of the range meet without a seam, and
                         // reaches cyan on the right.
                         float angle = std::atan2(y - cy, x - cx) / (2 * PI) + 0.5f;
                         return fromHsv(angle, 0.75f, 1.0f);
                     });
        star(canvas, cx, cy, r * 0.55f, Rgba{255, 255, 255, 255});
        break;
    }
    case Kind::GLOW: {
        // A soft ring: the bubble under it shows through.
        const float cx = w / 2, cy = h / 2, r = std::min(w, h) / 2;
        canvas.shape([=](float x, float y) { return std::hypot(x - cx, y - cy) <= r; },
                     [=](float x, float y) {
                         float d = std::hypot(x - cx, y - cy) / r;
                         // Inside 0.85 of the radius the last factor makes the alpha 0, so the
                         // middle stays clear. From there it falls from 110 to 0 at the rim, with
                         // about 55 halfway, at 0.925.
                         float a = d < 0.85f ? 0 : (d - 0.85f) / 0.15f;
                         // Samples just past r make the alpha negative, which does not
                         // fit a byte; through int it wraps as the committed snapshots
                         // were drawn (a float to byte cast of it is undefined).
                         const int alpha = static_cast<int>(110 * (1 - a) * (d >= 0.85f));
                         return Rgba{255, 255, 255, static_cast<std::uint8_t>(alpha)};
                     });
        break;
    }
    case Kind::DIGIT:
        digit(canvas, base[4], 0, w, Rgba{40, 120, 255, 255});
        break;
    case Kind::DIGIT_STRIP: {
        // Ten equal cells, placed in floats so that they fill the strip even if its width is no
        // multiple of ten: at width 125 a cell is 12.5 wide and digit 3 starts at 37.5.
        const Rgba ink = base == "ui_num" ? Rgba{255, 255, 255, 255} : fromHsv(hue, 0.35f, 1.0f);
        for (int i = 0; i < 10; ++i) {
            digit(canvas, static_cast<char>('0' + i), w / 10 * static_cast<float>(i), w / 10, ink);
        }
        break;
    }
    case Kind::BACKGROUND:
        // The second hue may pass 1, which fromHsv wraps.
        canvas.verticalGradient(fromHsv(hue, 0.35f, 0.75f), fromHsv(hue + 0.08f, 0.55f, 0.35f));
        break;
    case Kind::BAR:
        canvas.verticalGradient(fromHsv(hue, 0.4f, 0.85f), fromHsv(hue, 0.5f, 0.55f));
        // Bars less than 8 pixels high get no caption, because the size falls below the 4 that
        // Canvas::text requires.
        canvas.text(base, w / 2, h / 2, std::min(h * 0.5f, 18.0f), w - 8, Rgba{255, 255, 255, 200});
        break;
    case Kind::STAR: {
        // base.back() is valid here, as a STAR name contains at least "star". A final 'n' or a
        // "00" anywhere picks the grey star.
        const bool empty = base.back() == 'n' || base.find("00") != std::string::npos;
        // The star reaches less far below its centre than above it, so it sits one pixel lower.
        star(canvas, w / 2, h / 2 + 1, std::min(w, h) / 2 - 1,
             empty ? Rgba{120, 120, 130, 255} : Rgba{255, 200, 30, 255});
        break;
    }
    case Kind::MARK:
        mark(canvas, base.substr(5));
        break;
    case Kind::PANEL: {
        const Rgba fill = fromHsv(hue, 0.25f, 0.95f, 240);
        // The darker box shows as a 4-pixel border around the one drawn on it. The inner radius is
        // smaller by the same 4, which keeps the border even around the corners. Both have alpha
        // 240, so the middle ends up at 254 with a trace of the dark colour.
        canvas.roundedBox(0, 0, w, h, 18, darker(fill, 0.55f));
        canvas.roundedBox(4, 4, w - 4, h - 4, 14, fill);
        canvas.text(base, w / 2, 20, 18, w - 24, darker(fill, 0.4f));
        break;
    }
    case Kind::BUTTON: {
        const Rgba fill = fromHsv(hue, 0.6f, 0.85f);
        // A quarter of the shorter side, so a 100 x 40 button gets corners of radius 10, and 9 for
        // the inner box.
        const float radius = std::min(w, h) * 0.25f;
        canvas.roundedBox(0, 0, w, h, radius, darker(fill, 0.6f));
        canvas.roundedBox(2, 2, w - 2, h - 2, radius - 1, fill);
        canvas.text(base, w / 2, h / 2, std::min(h * 0.45f, 22.0f), w - 6,
                    Rgba{255, 255, 255, 255});
        break;
    }
    }
    return canvas;
}

}  // namespace pnggen
