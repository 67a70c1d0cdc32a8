#include "platform/engine/Math.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kl {
namespace {

// The world is left-handed (+x right, +y up, +z forward): what lies to a camera's right,
// Cross(up, forward), must come out at +x of the view, and what lies ahead at -z, as
// OpenGL's eye space and projection expect.
TEST(Math, LookAtPutsTheCamerasRightAtPlusXOfTheView) {
  struct Case {
    const char* name;
    Vec3 forward;
  };
  const Case cases[] = {{"north (+z)", {0, 0, 1}},
                        {"east (+x)", {1, 0, 0}},
                        {"south-west", {-1, 0, -1}},
                        {"down a slope", {0.3f, -0.5f, 1}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Vec3 eye{4, 2, -7};
    Vec3 f = Normalize(c.forward);
    Vec3 right = Normalize(Cross(Vec3::Up(), f));
    Vec3 up = Cross(f, right);
    Mat4 view = Mat4::LookAt(eye, eye + f, Vec3::Up());
    Vec3 r = view.MultiplyPoint(eye + right * 3);
    Vec3 u = view.MultiplyPoint(eye + up * 2);
    Vec3 a = view.MultiplyPoint(eye + f * 5);
    EXPECT_NEAR(r.x, 3, 1e-4f);
    EXPECT_NEAR(r.y, 0, 1e-4f);
    EXPECT_NEAR(u.y, 2, 1e-4f);
    EXPECT_NEAR(a.z, -5, 1e-4f);
    EXPECT_NEAR(a.x, 0, 1e-4f);
  }
}

// The camera a Quat turns: LookRotation and a positive yaw agree with LookAt, so a
// point 15 m to the right of a camera facing +z lands right of the picture's middle.
TEST(Math, PointToTheRightOfACameraProjectsRightOfTheMiddle) {
  Mat4 projection = Mat4::Perspective(60, 16.0f / 9.0f, 0.3f, 500);
  struct Case {
    const char* name;
    Quat rotation;
    Vec3 point;  // relative to the camera
    float ndcXSign;
  };
  const Case cases[] = {
      {"identity, +x", Quat::Identity(), {15, 0, 40}, 1},
      {"identity, -x", Quat::Identity(), {-15, 0, 40}, -1},
      {"yaw 90 faces +x, so -z is right", Quat::Euler({0, 90, 0}), {40, 0, -15}, 1},
      {"LookRotation +x", Quat::LookRotation({1, 0, 0}), {40, 0, 15}, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Vec3 eye{2, 1, 3};
    Vec3 f = c.rotation * Vec3::Forward();
    Mat4 viewProj = projection * Mat4::LookAt(eye, eye + f, c.rotation * Vec3::Up());
    Vec3 ndc = viewProj.MultiplyPoint(eye + c.point);
    EXPECT_GT(ndc.x * c.ndcXSign, 0.1f);
    EXPECT_LT(std::abs(ndc.x), 1.0f) << "outside the picture";
    EXPECT_GT(ndc.z, -1.0f);
    EXPECT_LT(ndc.z, 1.0f);
  }
}

// The reflection in the view does not spoil the inverse that unprojection and the shadow
// map's texel snapping use.
TEST(Math, InverseOfAViewUndoesIt) {
  Mat4 view = Mat4::LookAt({3, 5, -2}, {0, 0, 4}, Vec3::Up());
  Mat4 back = view.Inverse();
  for (Vec3 p : {Vec3{1, 2, 3}, Vec3{-4, 0, 9}, Vec3{0, -1, -1}}) {
    Vec3 q = back.MultiplyPoint(view.MultiplyPoint(p));
    EXPECT_NEAR(q.x, p.x, 1e-4f);
    EXPECT_NEAR(q.y, p.y, 1e-4f);
    EXPECT_NEAR(q.z, p.z, 1e-4f);
  }
}

}  // namespace
}  // namespace kl
