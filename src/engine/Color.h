#pragma once
// Colour value: four single-precision channels, nominally 0 to 1. A type of its
// own, not a vector, so a shader value set as a colour stays a colour.
namespace Engine {

struct Color {
    float r = 0, g = 0, b = 0, a = 0;

    constexpr Color() = default;
    // Explicit so that a braced list of numbers never turns into a colour by accident.
    explicit constexpr Color(float red, float green, float blue, float alpha = 1.0f)
        : r(red), g(green), b(blue), a(alpha) {}

    static constexpr Color White() { return Color(1, 1, 1, 1); }
    static constexpr Color Black() { return Color(0, 0, 0, 1); }
    static constexpr Color Clear() { return Color(0, 0, 0, 0); }

    friend constexpr bool operator==(const Color&, const Color&) = default;

    friend constexpr Color operator+(Color x, Color y) { return Color(x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a); }
    friend constexpr Color operator-(Color x, Color y) { return Color(x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a); }
    friend constexpr Color operator*(Color x, float s) { return Color(x.r * s, x.g * s, x.b * s, x.a * s); }
    friend constexpr Color operator*(Color x, Color y) { return Color(x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a); }

    // t is clamped to [0, 1].
    static constexpr Color Lerp(Color x, Color y, float t) {
        t = t < 0 ? 0 : (t > 1 ? 1 : t);
        return Color(x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t);
    }
    constexpr float MaxColorComponent() const {
        const float m = r > g ? r : g;
        return m > b ? m : b;
    }
};

}  // namespace Engine
