#pragma once
// Colour value: four single-precision channels, nominally 0 to 1.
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
};

}  // namespace Engine
