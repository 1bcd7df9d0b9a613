#pragma once

#include <algorithm>
#include <cmath>

namespace platform {

// A 2D vector in design units (or a size, where a width and height are meant).
struct Vec2 {
    double x = 0.0;
    double y = 0.0;

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(double s) const { return {x * s, y * s}; }
    constexpr Vec2 operator*(Vec2 o) const { return {x * o.x, y * o.y}; }
    constexpr Vec2 operator/(double s) const { return {x / s, y / s}; }
    constexpr Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
    constexpr Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
    constexpr bool operator==(const Vec2&) const = default;
};

// An integer cell or pixel coordinate.
struct Vec2i {
    int x = 0;
    int y = 0;
    constexpr bool operator==(const Vec2i&) const = default;
};

// An axis-aligned rectangle: top-left corner and size.
struct Rect2 {
    Vec2 position;
    Vec2 size;

    constexpr Vec2 end() const { return position + size; }
    constexpr bool contains(Vec2 p) const {
        return p.x >= position.x && p.y >= position.y && p.x < position.x + size.x &&
               p.y < position.y + size.y;
    }
    constexpr bool operator==(const Rect2&) const = default;
};

// An integer rectangle, e.g. the used cells of a tile layer.
struct Rect2i {
    Vec2i position;
    Vec2i size;
    constexpr bool operator==(const Rect2i&) const = default;
};

// A colour with channels from 0 to 1.
struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr bool operator==(const Color&) const = default;

    // A colour from 8-bit channels.
    static constexpr Color from_rgba8(int r8, int g8, int b8, int a8 = 255) {
        return {static_cast<float>(r8) / 255.0f, static_cast<float>(g8) / 255.0f,
                static_cast<float>(b8) / 255.0f, static_cast<float>(a8) / 255.0f};
    }
};

// An affine 2D transform: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct Transform2D {
    double a = 1.0, b = 0.0, c = 0.0, d = 1.0, tx = 0.0, ty = 0.0;

    // Translation, then rotation (radians, clockwise on screen), then scale.
    static Transform2D from_parts(Vec2 position, double rotation, Vec2 scale) {
        const double cs = std::cos(rotation), sn = std::sin(rotation);
        return {cs * scale.x, sn * scale.x, -sn * scale.y, cs * scale.y, position.x, position.y};
    }

    constexpr Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }

    // This transform after `inner`: (*this)(inner(p)).
    constexpr Transform2D operator*(const Transform2D& inner) const {
        return {a * inner.a + c * inner.b,  b * inner.a + d * inner.b,
                a * inner.c + c * inner.d,  b * inner.c + d * inner.d,
                a * inner.tx + c * inner.ty + tx, b * inner.tx + d * inner.ty + ty};
    }

    Transform2D inverse() const {
        const double det = a * d - b * c;
        if (det == 0.0) return {};
        const double ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    }

    constexpr Vec2 origin() const { return {tx, ty}; }
    Vec2 scale() const { return {std::hypot(a, b), std::hypot(c, d)}; }
    double rotation() const { return std::atan2(b, a); }
};

}  // namespace platform
