#pragma once
// 4x4 single-precision matrix acting on column vectors: M x v, so A x B applies B
// first. Element (row, column); SetRow/GetRow/GetColumn as game code uses them.
// Projections follow the GL convention: the view looks down -z, clip depth runs
// from -w (near) to +w (far).
#include <array>

#include "engine/Vector.h"
#include "engine/render/Quaternion.h"

namespace Engine {

struct Matrix4x4 {
    // Column-major storage: m[column * 4 + row].
    std::array<float, 16> m{};

    constexpr Matrix4x4() = default;
    friend constexpr bool operator==(const Matrix4x4&, const Matrix4x4&) = default;

    static constexpr Matrix4x4 Identity() {
        Matrix4x4 r;
        r.m[0] = r.m[5] = r.m[10] = r.m[15] = 1;
        return r;
    }
    static constexpr Matrix4x4 Zero() { return {}; }
    static Matrix4x4 Translate(Vector3 t);
    static Matrix4x4 Scale(Vector3 s);
    static Matrix4x4 Rotate(Quaternion q);
    static Matrix4x4 TRS(Vector3 position, Quaternion rotation, Vector3 scale);
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);
    // Vertical field of view in degrees.
    static Matrix4x4 Perspective(float fovDeg, float aspect, float zNear, float zFar);

    constexpr float operator()(int row, int column) const { return m[column * 4 + row]; }
    constexpr float& operator()(int row, int column) { return m[column * 4 + row]; }

    Vector4 GetRow(int row) const { return {(*this)(row, 0), (*this)(row, 1), (*this)(row, 2), (*this)(row, 3)}; }
    Vector4 GetColumn(int column) const { return {m[column * 4], m[column * 4 + 1], m[column * 4 + 2], m[column * 4 + 3]}; }
    void SetRow(int row, Vector4 v);
    void SetColumn(int column, Vector4 v);
    Vector3 GetPosition() const { return {m[12], m[13], m[14]}; }
    // Scale of each column's axis (the matrix must be a TRS without shear).
    Vector3 LossyScale() const;
    // Rotation of a TRS matrix without shear.
    Quaternion Rotation() const;

    Matrix4x4 Transpose() const;
    // General inverse; the zero matrix when singular.
    Matrix4x4 Inverse() const;
    float Determinant() const;
    bool IsIdentity() const { return *this == Identity(); }

    // With the perspective divide.
    Vector3 MultiplyPoint(Vector3 p) const;
    // Affine: ignores the bottom row.
    Vector3 MultiplyPoint3x4(Vector3 p) const;
    Vector3 MultiplyVector(Vector3 v) const;

    friend Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);
    friend Vector4 operator*(const Matrix4x4& a, Vector4 v);
};

}  // namespace Engine
