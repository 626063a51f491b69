/*
 * Answers edge, centre and containment queries for a rectangle whose far edges are computed from
 * its corner and size, so changing x or y moves it whole.
 */
#pragma once
// An axis-aligned rectangle: position of its minimum corner and its size.
#include "engine/Vector.h"

namespace Engine {

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}
    // Edges (1, 2) and (4, 6) give width 3 and height 4.
    static constexpr Rect MinMaxRect(float xmin, float ymin, float xmax, float ymax) {
        return Rect(xmin, ymin, xmax - xmin, ymax - ymin);
    }
    friend constexpr bool operator==(const Rect&, const Rect&) = default;

    constexpr float XMin() const { return x; }
    constexpr float YMin() const { return y; }
    constexpr float XMax() const { return x + width; }
    constexpr float YMax() const { return y + height; }
    constexpr Vector2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    constexpr Vector2 Size() const { return {width, height}; }
    // The minimum edges are inside and the maximum edges outside, so rectangles side by side do
    // not both claim a point on their shared edge. A zero width or height contains nothing.
    constexpr bool Contains(Vector2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
};

}  // namespace Engine
