/*
 * Lays bubbles out in a honeycomb: forWindow fixes the pitch and side margin, and centre derives
 * each point from them.
 */
#include "board/model/BoardGeometry.h"

#include <cmath>

BoardGeometry BoardGeometry::forWindow(float diameter, float windowWidth, float windowHeight) {
    BoardGeometry geometry;
    geometry.diameter = diameter;
    geometry.rowPitch = rowPitchOf(diameter);
    geometry.margin = (windowWidth - PAOPAO_COL_MAX * diameter - (PAOPAO_COL_MAX - 1)) / 2;
    geometry.windowHeight = windowHeight;
    return geometry;
}

float BoardGeometry::rowPitchOf(float diameter) {
    const double d = diameter;
    // Height of an equilateral triangle of side d, so a bubble touches both it rests between.
    return static_cast<float>(std::sqrt(d * d - (d / 2) * (d / 2)));
}

BoardPoint BoardGeometry::centre(int row, int col) const {
    const float d = diameter;
    const float x0 = row % 2 == 0 ? d / 2 + col * d : col * d + d;
    const float y0 = d / 2 + row * rowPitch + TOP_MARGIN;
    // The bare col and row add the one-point gaps.
    return BoardPoint{x0 + margin + col, windowHeight - y0 - row};
}
