/*
 * Checks the matrix and quaternion conventions that rendering code relies on: how transforms
 * compose and invert, the clip range of both projections, the row and column layout, and the order
 * of Euler turns. Expected values are worked out by hand or by a second route through the same
 * types, and compared within a tolerance where rounding matters.
 */
#include "engine/render/Matrix4x4.h"

#include <gtest/gtest.h>

#include <random>

#include "engine/render/Quaternion.h"

namespace {

using namespace Engine;

void ExpectNear(const Matrix4x4& a, const Matrix4x4& b, float tolerance, const std::string& what) {
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) EXPECT_NEAR(a(r, c), b(r, c), tolerance) << what << " (" << r << ", " << c << ")";
}

TEST(Matrix4x4Test, ATRSTimesItsInverseIsTheIdentityAndDecomposesBack) {
    // A fixed seed gives the same 50 transforms on every run, so a failure can be repeated.
    std::mt19937 random(3);
    // Scales start at 0.2, since a zero scale has no inverse and a negative one could not be told
    // apart from a rotation when the matrix is decomposed.
    std::uniform_real_distribution<float> angle(-180, 180), pos(-50, 50), scale(0.2f, 4);
    for (int i = 0; i < 50; ++i) {
        const Vector3 p(pos(random), pos(random), pos(random));
        const Quaternion q = Quaternion::Euler(angle(random), angle(random), angle(random));
        const Vector3 s(scale(random), scale(random), scale(random));
        const Matrix4x4 m = Matrix4x4::TRS(p, q, s);
        ExpectNear(m * m.Inverse(), Matrix4x4::Identity(), 2e-4f, "M x inverse(M)");
        EXPECT_NEAR((m.GetPosition() - p).Magnitude(), 0, 1e-4);
        EXPECT_NEAR((m.LossyScale() - s).Magnitude(), 0, 1e-4);
        // Compared by the angle between them and not by components, because q and -q describe the
        // same rotation.
        EXPECT_LT(Quaternion::Angle(m.Rotation(), q), 0.05f);
    }
    // A matrix with no inverse gives the zero matrix rather than infinities or NaN.
    EXPECT_EQ(Matrix4x4::Zero().Inverse(), Matrix4x4::Zero());
}

TEST(Matrix4x4Test, OrthoMapsItsBoxOntoTheClipCube) {
    const Matrix4x4 o = Matrix4x4::Ortho(-3, 5, -2, 4, 0.1f, 20.1f);
    // The three low bits of i pick a corner of the box. For i = 5 that is x = 5, y = -2, z =
    // -20.1, which maps to (1, -1, 1).
    for (int i = 0; i < 8; ++i) {
        // View space looks down -z: near is at z = -0.1.
        const Vector3 p((i & 1) ? 5.0f : -3.0f, (i & 2) ? 4.0f : -2.0f, (i & 4) ? -20.1f : -0.1f);
        const Vector3 c = o.MultiplyPoint(p);
        EXPECT_NEAR(std::fabs(c.x), 1, 1e-5);
        EXPECT_NEAR(std::fabs(c.y), 1, 1e-5);
        EXPECT_NEAR(c.z, (i & 4) ? 1.0f : -1.0f, 1e-5);
    }
}

TEST(Matrix4x4Test, PerspectiveTakesNearToMinusOneFarToOneAndTheFieldOfViewToTheEdge) {
    const Matrix4x4 p = Matrix4x4::Perspective(60, 2, 1, 100);
    EXPECT_NEAR(p.MultiplyPoint({0, 0, -1}).z, -1, 1e-5);
    EXPECT_NEAR(p.MultiplyPoint({0, 0, -100}).z, 1, 1e-4);
    // The 60 degrees span the full height, so the top edge at distance 1 is tan(30) = 0.577 up.
    // With an aspect of 2 the side edge is twice that, 1.155.
    const float halfHeight = std::tan(30.0f * 3.14159265f / 180.0f);
    EXPECT_NEAR(p.MultiplyPoint({0, halfHeight, -1}).y, 1, 1e-5);
    EXPECT_NEAR(p.MultiplyPoint({2 * halfHeight, 0, -1}).x, 1, 1e-5);
}

TEST(Matrix4x4Test, RowsAndColumnsAreReadAndWrittenAsGameCodeExpects) {
    Matrix4x4 m = Matrix4x4::Translate({7, 8, 9});
    EXPECT_EQ(m.GetColumn(3), Vector4(7, 8, 9, 1));
    EXPECT_EQ(m.GetRow(0), Vector4(1, 0, 0, 7));
    // Replaces the whole row, so the translation of 9 goes as well. The point (1, 1, 1) then gives
    // 1 + 7, 1 + 8 and -1.
    m.SetRow(2, Vector4(0, 0, -1, 0));
    EXPECT_EQ(m(2, 2), -1);
    EXPECT_EQ(m(2, 3), 0);
    EXPECT_EQ(m.MultiplyPoint3x4({1, 1, 1}), Vector3(8, 9, -1));
}

TEST(QuaternionTest, EulerTurnsAboutZThenXThenY) {
    const Quaternion yaw = Quaternion::Euler(0, 90, 0);
    EXPECT_NEAR(((yaw * Vector3::Forward()) - Vector3::Right()).Magnitude(), 0, 1e-6);
    const Quaternion pitch = Quaternion::Euler(90, 0, 0);
    EXPECT_NEAR(((pitch * Vector3::Forward()) - Vector3(0, -1, 0)).Magnitude(), 0, 1e-6);
    const Quaternion both = Quaternion::Euler(30, 40, 50);
    // The rightmost factor acts on a vector first: 50 about z, then 30 about x, then 40 about y.
    const Quaternion composed =
        Quaternion::AngleAxis(40, Vector3::Up()) * Quaternion::AngleAxis(30, Vector3::Right()) * Quaternion::AngleAxis(50, Vector3::Forward());
    EXPECT_LT(Quaternion::Angle(both, composed), 1e-3f);
    const Quaternion look = Quaternion::LookRotation({1, 2, 3});
    EXPECT_NEAR(((look * Vector3::Forward()) - Vector3(1, 2, 3).Normalized()).Magnitude(), 0, 1e-5);
}

}  // namespace
