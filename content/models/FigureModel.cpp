/*
 * Assembles a standing figure from coloured boxes under one "Figure" object. Torso and head boxes
 * sit directly on that object, while each limb has its own object at the hip or shoulder with its
 * boxes hung below, so turning that object swings the whole limb. The finished limbs are then
 * either posed once for the hose or handed to a WalkCycle.
 */
#include "content/models/FigureModel.h"

#include "platform/character/CharacterController.h"
#include "platform/character/WalkCycle.h"
#include "platform/engine/Log.h"
#include "platform/render/MeshRenderer.h"

namespace kl::content {
namespace {

constexpr Color kTrousers{0.16f, 0.18f, 0.24f, 1};
constexpr Color kBoots{0.08f, 0.07f, 0.06f, 1};
constexpr Color kBand{0.88f, 0.9f, 0.86f, 1};  // the jacket's reflective stripes
constexpr Color kGloves{0.22f, 0.18f, 0.14f, 1};
constexpr Color kSkin{0.86f, 0.66f, 0.52f, 1};
constexpr Color kHelmet{0.78f, 0.1f, 0.07f, 1};
constexpr Color kVisor{0.12f, 0.14f, 0.18f, 1};

// Joint heights above the soles; limb boxes are placed downwards from them.
constexpr float kHipHeight = 0.92f;
constexpr float kShoulderHeight = 1.47f;

// Each call adds another renderer to the same object, so all its boxes move together; `center` is
// an offset in that object's space.
void Box(GameObject* on, Vec3 size, Vec3 center, Color c) {
  auto* r = on->AddComponent<MeshRenderer>();
  r->shape = MeshShape::Box;
  r->size = size;
  r->center = center;
  r->color = {c.r, c.g, c.b, c.a};
}

GameObject* Pivot(const char* name, GameObject* parent, Vec3 at) {
  GameObject* o = GameObject::Create(name, parent);
  o->transform().setLocalPosition(at);
  return o;
}

GameObject* Leg(const char* name, GameObject* model, float x) {
  GameObject* hip = Pivot(name, model, {x, kHipHeight, 0});
  Box(hip, {0.17f, 0.8f, 0.2f}, {0, -0.42f, 0}, kTrousers);
  Box(hip, {0.18f, 0.05f, 0.21f}, {0, -0.62f, 0}, kBand);  // a band round the shin
  // Subtracting the hip height puts the sole on the ground: the centre is 0.06 up and the boot
  // 0.12 high, so it spans 0 to 0.12.
  Box(hip, {0.19f, 0.12f, 0.3f}, {0, -kHipHeight + 0.06f, 0.04f}, kBoots);
  return hip;
}

GameObject* Arm(const char* name, GameObject* model, float x, Color jacket) {
  GameObject* shoulder = Pivot(name, model, {x, kShoulderHeight, 0});
  Box(shoulder, {0.13f, 0.58f, 0.15f}, {0, -0.27f, 0}, jacket);
  Box(shoulder, {0.14f, 0.05f, 0.16f}, {0, -0.46f, 0}, kBand);
  Box(shoulder, {0.12f, 0.11f, 0.13f}, {0, -0.62f, 0}, kGloves);
  return shoulder;
}

}  // namespace

// A null root yields a result whose pointers are all null. A repeated call adds a second figure
// rather than replacing the first.
BuiltFigure AddFigureModel(GameObject* root, Color jacket, FigurePose pose) {
  BuiltFigure out;
  if (!root) {
    LogWarning("figure model: no object to dress");
    return out;
  }
  out.model = GameObject::Create("Figure", root);
  GameObject* m = out.model;
  // Jacket, with two reflective bands and a collar.
  Box(m, {0.46f, 0.6f, 0.28f}, {0, 1.2f, 0}, jacket);
  // Slightly larger than the jacket, so the band stands 0.005 proud on each side instead of
  // sharing its faces.
  Box(m, {0.47f, 0.06f, 0.29f}, {0, 1.02f, 0}, kBand);
  Box(m, {0.47f, 0.06f, 0.29f}, {0, 1.28f, 0}, kBand);
  Box(m, {0.3f, 0.08f, 0.22f}, {0, 1.52f, 0}, jacket);
  // Head and helmet: a dome with a brim that reaches over the neck, and a visor.
  Box(m, {0.22f, 0.24f, 0.23f}, {0, 1.66f, 0}, kSkin);
  Box(m, {0.27f, 0.13f, 0.28f}, {0, 1.83f, -0.01f}, kHelmet);
  Box(m, {0.3f, 0.03f, 0.36f}, {0, 1.76f, -0.03f}, kHelmet);
  Box(m, {0.2f, 0.05f, 0.02f}, {0, 1.72f, 0.13f}, kVisor);

  out.leftLeg = Leg("Left Leg", m, -0.11f);
  out.rightLeg = Leg("Right Leg", m, 0.11f);
  // At 0.3 out, the 0.13-wide sleeve's inner face is at 0.235, just clear of the jacket's side at
  // 0.23.
  out.leftArm = Arm("Left Arm", m, -0.3f, jacket);
  out.rightArm = Arm("Right Arm", m, 0.3f, jacket);

  if (pose == FigurePose::HoldingHose) {
    // Both hands forward and together on the nozzle.
    out.leftArm->transform().setLocalEulerAngles({-70, 12, 0});
    out.rightArm->transform().setLocalEulerAngles({-70, -12, 0});
    // Leaves before the walk cycle is added, so no swing disturbs the fixed arms, even on a root
    // with a controller.
    return out;
  }
  // The controller must already be on the root; one added later gets no WalkCycle from here.
  if (auto* walker = root->GetComponent<CharacterController>()) {
    auto* cycle = root->AddComponent<WalkCycle>();
    cycle->walker = walker;
    cycle->leftLeg = out.leftLeg;
    cycle->rightLeg = out.rightLeg;
    cycle->leftArm = out.leftArm;
    cycle->rightArm = out.rightArm;
  }
  return out;
}

}  // namespace kl::content
