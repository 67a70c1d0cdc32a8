#include "content/models/VehicleModel.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <string>

#include "game/level/vehicles/LampFlasher.h"
#include "game/level/vehicles/VehicleLights.h"
#include "platform/engine/Log.h"
#include "platform/render/MeshRenderer.h"
#include "platform/vehicle/VehicleController.h"

namespace kl::content {
namespace {

constexpr Color kGlass{0.16f, 0.22f, 0.3f, 1};
constexpr Color kTyre{0.07f, 0.07f, 0.07f, 1};
constexpr Color kRim{0.7f, 0.72f, 0.75f, 1};
constexpr Color kHeadLamp{0.85f, 0.85f, 0.75f, 1};
constexpr Color kHeadGlow{1.0f, 1.0f, 0.85f, 1};
constexpr Color kTailLamp{0.45f, 0.05f, 0.05f, 1};
constexpr Color kBrakeGlow{1.0f, 0.1f, 0.08f, 1};
constexpr Color kReverseGlow{0.95f, 0.95f, 0.95f, 1};
constexpr Color kSirenRedDim{0.45f, 0.05f, 0.05f, 1};
constexpr Color kSirenBlueDim{0.05f, 0.1f, 0.45f, 1};
constexpr Color kSirenRed{1.0f, 0.1f, 0.1f, 1};
constexpr Color kSirenBlue{0.15f, 0.35f, 1.0f, 1};
constexpr Color kChrome{0.8f, 0.8f, 0.82f, 1};
constexpr Color kSign{1.0f, 0.8f, 0.2f, 1};
// Steel for a mast, and a load guard painted to stand out against it.
constexpr Color kSteel{0.5f, 0.52f, 0.55f, 1};
constexpr Color kGuardPaint{1.0f, 0.45f, 0.08f, 1};
constexpr Color kDash{0.17f, 0.18f, 0.2f, 1};
constexpr Color kDashTop{0.26f, 0.27f, 0.3f, 1};
constexpr Color kDial{0.85f, 0.88f, 0.9f, 1};
constexpr Color kFrame{0.1f, 0.1f, 0.11f, 1};

// The bus driver's seat, left of the middle, as a share of the bus's width.
constexpr float kBusEyeShare = 0.2f;

Vec4 ToVec4(Color c) { return {c.r, c.g, c.b, c.a}; }

// Part builder in model space: origin on the ground under the centre of mass, +Z ahead.
class Kit {
 public:
  Kit(GameObject* model, float length, float width) : model_(model), L(length), W(width) {}

  // Several boxes can share one object, each with its own centre. Size and centre are in the space
  // of `on`, or of the model when `on` is null.
  MeshRenderer* Box(Vec3 size, Vec3 center, Color c, GameObject* on = nullptr) {
    auto* r = (on ? on : model_)->AddComponent<MeshRenderer>();
    r->shape = MeshShape::Box;
    r->size = size;
    r->center = center;
    r->color = ToVec4(c);
    return r;
  }
  // Both sides at once, mirrored across x = 0.
  void Pair(Vec3 size, Vec3 center, Color c, GameObject* on = nullptr) {
    Box(size, center, c, on);
    Box(size, {-center.x, center.y, center.z}, c, on);
  }
  // A slab pitched about the x axis (a sloping windscreen or bonnet).
  GameObject* Sloped(const char* name, Vec3 size, Vec3 center, float pitch, Color c) {
    // The pitch belongs to the object, not to the box, so each slab needs an object of its own
    // with the box centred on it.
    GameObject* o = GameObject::Create(name, model_);
    o->transform().setLocalPosition(center);
    o->transform().setLocalEulerAngles({pitch, 0, 0});
    Box(size, {}, c, o);
    return o;
  }
  GameObject* Group(const char* name, bool active = true) {
    GameObject* o = GameObject::Create(name, model_);
    if (!active) o->SetActive(false);
    return o;
  }

  // A three-box or two-box car: lower body, glass house, roof, pillars, bumpers.
  // `house` is the glass house's length share and `houseZ` its centre as a share of L.
  float Car(Color body, Color trim, float floor, float lowerH, float houseH, float house, float houseZ,
            float roofShare = 0.92f) {
    // `floor` is the body's underside and `top` the line where the glass starts. The house reaches
    // half its share either side of houseZ: the hatchback's 0.56 and -0.1 put it from -0.38 L to
    // 0.18 L.
    float top = floor + lowerH;
    Box({W, lowerH, L}, {0, floor + lowerH * 0.5f, 0}, body);
    // Glass, pillars and roof take 0.86, 0.87 and 0.88 of the width, so their side faces never
    // coincide and the pillars stand just proud of the glass. At W = 1.8 that is 1.548, 1.566 and
    // 1.584.
    Box({W * 0.86f, houseH, L * house}, {0, top + houseH * 0.5f, L * houseZ}, kGlass);
    Box({W * 0.88f, 0.07f, L * house * roofShare}, {0, top + houseH + 0.035f, L * houseZ}, body);
    // Door pillars split the side glass into windows.
    Box({W * 0.87f, houseH, 0.1f}, {0, top + houseH * 0.5f, L * houseZ}, body);
    // Bumpers are centred on the body's end faces, so half their 0.14 depth sticks out.
    Box({W * 1.02f, 0.2f, 0.14f}, {0, floor + 0.1f, L * 0.5f}, trim);
    Box({W * 1.02f, 0.2f, 0.14f}, {0, floor + 0.1f, -L * 0.5f}, trim);
    Box({W * 1.01f, 0.08f, L * 0.98f}, {0, floor + 0.04f, 0}, trim);  // sills
    return top + houseH + 0.07f;
  }

  // Lamp housings and the switched lamps, front at +L/2, rear at -L/2.
  void Lamps(GameObject* root, float frontY, float rearY, float spread = 0.34f) {
    float x = W * spread;
    // The housing reaches 0.045 beyond the body's end and the glow box 0.07, so a lit lamp shows
    // in front of its housing and an unlit one leaves the dim housing visible.
    Pair({0.32f, 0.13f, 0.05f}, {x, frontY, L * 0.5f + 0.02f}, kHeadLamp);
    Pair({0.3f, 0.14f, 0.05f}, {x, rearY, -L * 0.5f - 0.02f}, kTailLamp);
    GameObject* head = Group("Head Lights", false);
    Pair({0.3f, 0.11f, 0.04f}, {x, frontY, L * 0.5f + 0.05f}, kHeadGlow, head);
    // The light they throw on the road is the scene's headlight spots (the game play
    // scene's), which follow whichever vehicle is driven.
    GameObject* brake = Group("Brake Lights", false);
    Pair({0.3f, 0.14f, 0.04f}, {x, rearY, -L * 0.5f - 0.05f}, kBrakeGlow, brake);
    GameObject* reverse = Group("Reverse Lights", false);
    // Measured from the lamp's centre, the brake glow ends 0.15 inwards and the reverse glow
    // begins at 0.18, so the two sit side by side at the same depth without touching.
    Pair({0.12f, 0.1f, 0.04f}, {x - 0.24f, rearY, -L * 0.5f - 0.05f}, kReverseGlow, reverse);
    auto* lights = root->AddComponent<VehicleLights>();
    // On a root with no controller this stays unset; VehicleLights then leaves the brake and
    // reverse lamps dark, while the headlights still follow `night`.
    lights->controller = root->GetComponent<VehicleController>();
    lights->headLights = head;
    lights->brakeLights = brake;
    lights->reverseLights = reverse;
  }

  // A light bar: dim lamps always, bright halves that flash while the siren is on.
  GameObject* LightBar(float y, float z, float width) {
    Box({width + 0.04f, 0.06f, 0.3f}, {0, y, z}, kChrome);
    Box({width * 0.5f, 0.12f, 0.26f}, {width * 0.25f, y + 0.09f, z}, kSirenRedDim);
    Box({width * 0.5f, 0.12f, 0.26f}, {-width * 0.25f, y + 0.09f, z}, kSirenBlueDim);
    // The bright halves are 0.01 larger than the dim ones in each dimension, so they enclose them
    // when lit. Both hang under the siren group, so hiding it darkens the bar whichever half is
    // due.
    GameObject* siren = Group("Siren", false);
    GameObject* red = GameObject::Create("Red", siren);
    Box({width * 0.5f + 0.01f, 0.13f, 0.27f}, {width * 0.25f, y + 0.09f, z}, kSirenRed, red);
    GameObject* blue = GameObject::Create("Blue", siren);
    Box({width * 0.5f + 0.01f, 0.13f, 0.27f}, {-width * 0.25f, y + 0.09f, z}, kSirenBlue, blue);
    auto* flasher = siren->AddComponent<LampFlasher>();
    flasher->first = red;
    flasher->second = blue;
    return siren;
  }

  GameObject* model_;
  float L, W;
};

// Tyre and rim on a wheel object whose x axis is the axle; the rim's cross shows it turn.
void DressWheel(GameObject* wheel, float radius, float width) {
  // The cylinder's length runs along y, so a quarter turn about z lays it along the axle. The turn
  // sits on a child to leave the wheel's own axes, which the rim bars use, as they are.
  GameObject* tyre = GameObject::Create("Tyre", wheel);
  tyre->transform().setLocalEulerAngles({0, 0, 90});
  auto* t = tyre->AddComponent<MeshRenderer>();
  t->shape = MeshShape::Cylinder;
  t->size = {radius * 2, width, radius * 2};
  t->color = ToVec4(kTyre);
  // The crossed bars reach 0.55 of the radius from the hub and stick out 0.01 past each side of
  // the tyre, so the rim shows from both sides.
  for (Vec3 bar : {Vec3{width + 0.02f, radius * 1.1f, radius * 0.28f}, Vec3{width + 0.02f, radius * 0.28f, radius * 1.1f}}) {
    auto* r = wheel->AddComponent<MeshRenderer>();
    r->shape = MeshShape::Box;
    r->size = bar;
    r->color = ToVec4(kRim);
  }
}

void Wheels(GameObject* root, const VehicleTuning& t, float groundY) {
  auto* controller = root->GetComponent<VehicleController>();
  const char* names[4] = {"Wheel FL", "Wheel FR", "Wheel RL", "Wheel RR"};
  float x = t.wheelTrack * 0.5f;
  const Vec3 at[4] = {{-x, 0, t.frontAxle}, {x, 0, t.frontAxle}, {-x, 0, t.rearAxle}, {x, 0, t.rearAxle}};
  for (size_t i = 0; i < 4; ++i) {
    // Wheels the controller already refers to are dressed in place; a missing one is replaced by a
    // new object at its axle position. Names, positions and the controller's slots share one
    // index, so their order must agree.
    GameObject* wheel = controller ? controller->wheelModels[i].get() : nullptr;
    if (!wheel) {
      wheel = GameObject::Create(names[i], root);
      // The hub sits one radius above the ground, in the root's space, so the tyre just touches
      // it.
      wheel->transform().setLocalPosition(at[i] + Vec3{0, groundY + t.wheelRadius, 0});
    }
    DressWheel(wheel, t.wheelRadius, t.wheelWidth);
  }
}

void Hatchback(Kit& k, GameObject* root, Color body, Color trim, float floor) {
  k.Car(body, trim, floor, 0.62f, 0.5f, 0.56f, -0.1f);
  k.Sloped("Windscreen", {k.W * 0.84f, 0.05f, 0.62f}, {0, floor + 0.86f, k.L * 0.2f}, -38, kGlass);
  k.Lamps(root, floor + 0.45f, floor + 0.5f);
}

void Coupe(Kit& k, GameObject* root, Color body, Color trim, float floor) {
  k.Car(body, trim, floor, 0.52f, 0.42f, 0.38f, -0.1f);
  k.Sloped("Windscreen", {k.W * 0.82f, 0.05f, 0.62f}, {0, floor + 0.72f, k.L * 0.1f}, -30, kGlass);
  k.Sloped("Rear Glass", {k.W * 0.82f, 0.05f, 0.55f}, {0, floor + 0.72f, -k.L * 0.3f}, 25, kGlass);
  // Spoiler on two struts.
  k.Box({k.W * 0.9f, 0.05f, 0.3f}, {0, floor + 0.8f, -k.L * 0.45f}, trim);
  // The struts run from floor + 0.52, the top of the lower body, to floor + 0.78, just inside the
  // spoiler, whose underside is at 0.775.
  k.Pair({0.06f, 0.26f, 0.08f}, {k.W * 0.3f, floor + 0.65f, -k.L * 0.45f}, trim);
  k.Lamps(root, floor + 0.38f, floor + 0.4f, 0.36f);
}

void Sedan(Kit& k, GameObject* root, Color body, Color trim, float floor, bool police) {
  k.Car(body, trim, floor, 0.6f, 0.48f, 0.42f, -0.06f);
  k.Sloped("Windscreen", {k.W * 0.84f, 0.05f, 0.6f}, {0, floor + 0.82f, k.L * 0.17f}, -35, kGlass);
  if (police) {
    // Dark doors and a push bar.
    k.Box({k.W * 1.01f, 0.36f, k.L * 0.4f}, {0, floor + 0.36f, -k.L * 0.04f}, trim);
    k.Box({k.W * 0.7f, 0.35f, 0.08f}, {0, floor + 0.35f, k.L * 0.5f + 0.12f}, trim);
  }
  k.Lamps(root, floor + 0.45f, floor + 0.48f);
}

void Pickup(Kit& k, GameObject* root, Color body, Color trim, float floor) {
  float lowerH = 0.72f, top = floor + lowerH;
  k.Box({k.W, lowerH, k.L}, {0, floor + lowerH * 0.5f, 0}, body);
  // Cab over the front half, the bed behind.
  k.Box({k.W * 0.9f, 0.55f, k.L * 0.3f}, {0, top + 0.275f, k.L * 0.06f}, kGlass);
  k.Box({k.W * 0.92f, 0.08f, k.L * 0.28f}, {0, top + 0.59f, k.L * 0.05f}, body);
  k.Box({k.W * 0.91f, 0.55f, 0.1f}, {0, top + 0.275f, k.L * 0.06f}, body);
  k.Sloped("Windscreen", {k.W * 0.86f, 0.05f, 0.5f}, {0, top + 0.25f, k.L * 0.23f}, -40, kGlass);
  // The bed runs from -0.49 L to -0.05 L and the cab glass starts at -0.09 L, so the two overlap
  // and leave no gap.
  float bedZ = -k.L * 0.27f, bedL = k.L * 0.44f;
  k.Box({k.W * 0.9f, 0.03f, bedL}, {0, top + 0.015f, bedZ}, trim);
  k.Pair({0.08f, 0.36f, bedL}, {k.W * 0.5f - 0.04f, top + 0.18f, bedZ}, body);
  k.Box({k.W, 0.36f, 0.08f}, {0, top + 0.18f, -k.L * 0.5f + 0.04f}, body);
  // Roll bar and bull bar.
  k.Box({k.W * 0.9f, 0.08f, 0.08f}, {0, top + 0.5f, -k.L * 0.07f}, trim);
  k.Pair({0.08f, 0.5f, 0.08f}, {k.W * 0.43f, top + 0.25f, -k.L * 0.07f}, trim);
  k.Box({k.W * 0.8f, 0.4f, 0.08f}, {0, floor + 0.45f, k.L * 0.5f + 0.1f}, trim);
  k.Box({k.W * 1.02f, 0.2f, 0.14f}, {0, floor + 0.1f, -k.L * 0.5f}, trim);
  k.Lamps(root, floor + 0.5f, floor + 0.55f);
}

void FireEngine(Kit& k, GameObject* root, Color body, Color trim, float floor, BuiltModel& out) {
  float lowerH = 0.9f, top = floor + lowerH;
  k.Box({k.W, lowerH, k.L}, {0, floor + lowerH * 0.5f, 0}, body);
  k.Box({k.W, 0.9f, k.L * 0.22f}, {0, top + 0.45f, k.L * 0.39f}, body);
  k.Box({k.W * 1.01f, 0.5f, k.L * 0.2f}, {0, top + 0.55f, k.L * 0.39f}, kGlass);
  k.Box({k.W, 1.1f, k.L * 0.74f}, {0, top + 0.55f, -k.L * 0.12f}, body);
  k.Box({k.W * 1.01f, 0.12f, k.L * 0.74f}, {0, top + 0.2f, -k.L * 0.12f}, kChrome);
  // Ladder on the roof: two rails and rungs.
  float ladderY = top + 1.2f;
  k.Pair({0.07f, 0.07f, k.L * 0.7f}, {0.35f, ladderY, -k.L * 0.1f}, kChrome);
  for (int i = 0; i < 8; ++i)
    k.Box({0.7f, 0.05f, 0.05f}, {0, ladderY, -k.L * 0.42f + k.L * 0.085f * static_cast<float>(i)}, kChrome);
  // The cab's roof is at top + 0.9 and the bar's base is 0.06 thick, so a centre at 0.93 rests it
  // on the roof.
  out.siren = k.LightBar(top + 0.93f, k.L * 0.4f, k.W * 0.7f);
  k.Box({k.W * 1.02f, 0.25f, 0.14f}, {0, floor + 0.12f, k.L * 0.5f}, trim);
  k.Lamps(root, floor + 0.6f, floor + 0.6f, 0.38f);
}

void Bus(Kit& k, GameObject* root, Color body, Color trim, float floor, BuiltModel& out) {
  float h = 2.3f;
  k.Box({k.W, h, k.L}, {0, floor + h * 0.5f, 0}, body);
  k.Box({k.W * 1.01f, 0.85f, k.L * 0.9f}, {0, floor + 1.5f, -k.L * 0.03f}, kGlass);   // window band
  for (int i = 1; i < 6; ++i)  // pillars between the windows
    k.Box({k.W * 1.02f, 0.85f, 0.12f}, {0, floor + 1.5f, -k.L * 0.48f + k.L * 0.15f * static_cast<float>(i)}, body);
  k.Box({k.W * 0.92f, 1.25f, 0.05f}, {0, floor + 1.35f, k.L * 0.5f + 0.01f}, kGlass);  // windscreen
  k.Box({k.W * 0.6f, 0.22f, 0.05f}, {0, floor + h - 0.15f, k.L * 0.5f + 0.03f}, kSign);
  k.Box({k.W * 0.96f, 0.12f, k.L * 0.94f}, {0, floor + h + 0.06f, 0}, trim);          // roof
  k.Box({0.05f, 1.7f, 1.1f}, {k.W * 0.5f + 0.01f, floor + 0.95f, k.L * 0.38f}, kGlass);  // door
  k.Box({k.W * 1.01f, 0.3f, k.L * 0.99f}, {0, floor + 0.15f, 0}, trim);               // skirt
  k.Lamps(root, floor + 0.5f, floor + 0.6f, 0.38f);
  // The body is solid: the driver's eye sits just ahead of the windscreen.
  out.cab = GameObject::Create("Driver Eye", root);
  out.cab->transform().setLocalPosition(
      {-k.W * kBusEyeShare, k.model_->transform().localPosition().y + floor + 1.5f, k.L * 0.5f + 0.25f});
}

void ForkLift(Kit& k, GameObject* root, Color body, Color trim, float floor, float groundY, BuiltModel& out) {
  k.Box({k.W, 0.6f, k.L * 0.78f}, {0, floor + 0.3f, k.L * 0.06f}, body);
  k.Box({k.W, 0.8f, 0.5f}, {0, floor + 0.4f, -k.L * 0.5f + 0.25f}, trim);  // counterweight
  k.Box({0.5f, 0.35f, 0.45f}, {0, floor + 0.78f, -k.L * 0.1f}, trim);       // seat
  k.Box({0.08f, 0.55f, 0.08f}, {0, floor + 0.9f, k.L * 0.18f}, trim);       // steering column
  // Overhead guard on four posts.
  float guardY = floor + 2.0f;
  k.Pair({0.07f, 1.4f, 0.07f}, {k.W * 0.5f - 0.05f, floor + 1.3f, k.L * 0.22f}, trim);
  k.Pair({0.07f, 1.4f, 0.07f}, {k.W * 0.5f - 0.05f, floor + 1.3f, -k.L * 0.28f}, trim);
  k.Box({k.W, 0.06f, k.L * 0.55f}, {0, guardY, -k.L * 0.03f}, trim);
  // Mast rails ahead of the front wheels, in bare steel so the fork reads against them.
  float mastZ = k.L * 0.5f + 0.06f;
  k.Pair({0.09f, 2.5f, 0.12f}, {0.32f, floor + 1.2f, mastZ}, kSteel);
  k.Box({0.74f, 0.08f, 0.1f}, {0, floor + 2.45f, mastZ}, kSteel);
  // The fork hangs on the vehicle itself, so its local height is the lift height. Its
  // load guard is painted: at the top of the mast it must stand out from the rails,
  // the guard and the sky.
  out.fork = GameObject::Create("Fork", root);
  out.fork->transform().setLocalPosition({0, groundY + 0.05f, mastZ + 0.1f});
  k.Box({0.8f, 0.12f, 0.07f}, {0, 0.06f, 0}, kGuardPaint, out.fork);  // carriage
  k.Box({0.8f, 0.07f, 0.06f}, {0, 0.47f, 0}, kGuardPaint, out.fork);
  k.Pair({0.07f, 0.5f, 0.06f}, {0.365f, 0.25f, 0}, kGuardPaint, out.fork);
  for (float x : {-0.18f, 0.0f, 0.18f}) k.Box({0.05f, 0.36f, 0.04f}, {x, 0.29f, 0}, kGuardPaint, out.fork);
  k.Pair({0.12f, 0.05f, 1.0f}, {0.26f, 0.025f, 0.5f}, kChrome, out.fork);
  k.Pair({0.12f, 0.3f, 0.05f}, {0.26f, 0.15f, 0.02f}, kChrome, out.fork);  // the tines' heels
  k.Lamps(root, floor + 0.5f, floor + 0.5f, 0.38f);
}

void Van(Kit& k, GameObject* root, Color body, Color trim, float floor) {
  float h = 1.45f;
  k.Box({k.W, h, k.L}, {0, floor + h * 0.5f, 0}, body);
  // The body is one solid box, so glass has to be slightly wider than it, or stand just ahead of
  // it, to be seen at all.
  k.Box({k.W * 1.01f, 0.45f, k.L * 0.22f}, {0, floor + h - 0.35f, k.L * 0.33f}, kGlass);
  k.Box({k.W * 0.9f, 0.5f, 0.05f}, {0, floor + h - 0.35f, k.L * 0.5f + 0.01f}, kGlass);
  k.Box({k.W * 1.02f, 0.2f, 0.14f}, {0, floor + 0.1f, k.L * 0.5f}, trim);
  k.Box({k.W * 1.02f, 0.2f, 0.14f}, {0, floor + 0.1f, -k.L * 0.5f}, trim);
  k.Lamps(root, floor + 0.45f, floor + 0.55f);
}

void Truck(Kit& k, GameObject* root, Color body, Color trim, float floor) {
  k.Box({k.W, 1.5f, k.L * 0.3f}, {0, floor + 0.75f, k.L * 0.35f}, body);
  k.Box({k.W * 1.01f, 0.5f, k.L * 0.26f}, {0, floor + 1.15f, k.L * 0.36f}, kGlass);
  k.Box({k.W * 0.9f, 0.5f, 0.05f}, {0, floor + 1.15f, k.L * 0.5f + 0.01f}, kGlass);
  // The load box takes the trim colour, not the body's. It ends at 0.17 L, a little behind the
  // cab, which starts at 0.2 L.
  k.Box({k.W * 1.04f, 1.9f, k.L * 0.66f}, {0, floor + 0.95f, -k.L * 0.16f}, trim);
  k.Box({k.W * 1.02f, 0.2f, 0.14f}, {0, floor + 0.1f, k.L * 0.5f}, kChrome);
  k.Lamps(root, floor + 0.45f, floor + 0.4f);
}

}  // namespace

void AddBusCab(GameObject* view, const VehicleTuning& t) {
  if (!view) return;
  // Parts in the eye's space (+Z ahead), placed for the view's field of view: the frame
  // round the edges of the picture, the road in the middle of it.
  const float W = t.bodySize.x, toMiddle = W * kBusEyeShare;
  auto part = [view](MeshShape shape, Vec3 size, Vec3 center, Color c, Vec3 euler = {}) {
    GameObject* o = GameObject::Create("Cab Part", view);
    o->transform().setLocalPosition(center);
    o->transform().setLocalEulerAngles(euler);
    auto* r = o->AddComponent<MeshRenderer>();
    r->shape = shape;
    r->size = size;
    r->color = ToVec4(c);
    r->castsShadow = false;
  };
  const MeshShape box = MeshShape::Box, disc = MeshShape::Cylinder;
  // The dashboard across the bottom, its top catching the light.
  part(box, {W * 2, 0.5f, 0.4f}, {toMiddle, -0.68f, 1.3f}, kDash);
  part(box, {W * 2, 0.03f, 0.42f}, {toMiddle, -0.43f, 1.3f}, kDashTop);
  // Dials and a warning lamp on the dash to the right of the wheel.
  for (float x : {0.42f, 0.62f}) {
    part(disc, {0.15f, 0.02f, 0.15f}, {x, -0.52f, 1.09f}, kDial, {90, 0, 0});
    part(box, {0.012f, 0.06f, 0.01f}, {x, -0.5f, 1.08f}, kBrakeGlow, {0, 0, 35});
  }
  part(box, {0.06f, 0.03f, 0.01f}, {0.82f, -0.5f, 1.09f}, kSign);
  // The wheel before the driver, tilted toward the eye: its top half shows.
  part(disc, {0.44f, 0.035f, 0.44f}, {-0.04f, -0.38f, 0.82f}, kFrame, {-55, 0, 0});
  part(disc, {0.36f, 0.04f, 0.36f}, {-0.04f, -0.38f, 0.82f}, kDash, {-55, 0, 0});
  // The windscreen's frame: the header, the corner pillar on the driver's side, the
  // bar between the two panes, and the inside mirror hanging from the header.
  part(box, {W * 2, 0.3f, 0.1f}, {toMiddle, 0.77f, 1.2f}, kFrame);
  part(box, {0.16f, 2, 0.1f}, {-1.15f, 0, 1.2f}, kFrame);
  part(box, {0.05f, 1.6f, 0.06f}, {toMiddle, 0, 1.2f}, kFrame);
  part(box, {0.32f, 0.09f, 0.03f}, {0.28f, 0.5f, 1.15f}, kFrame);
  part(box, {0.28f, 0.06f, 0.01f}, {0.28f, 0.5f, 1.13f}, kGlass);
}

void AddMirrorFrame(GameObject* view, float fov) {
  if (!view) return;
  // A housing round the edge of the picture, in the view's own space (looking along
  // +Z), so the picture reads as the mirror. Just past the near plane: the bus's own
  // side, a hand's width away, must not cover it.
  auto bar = [view](Vec3 size, Vec3 center) {
    GameObject* o = GameObject::Create("Mirror Part", view);
    o->transform().setLocalPosition(center);
    auto* r = o->AddComponent<MeshRenderer>();
    r->shape = MeshShape::Box;
    r->size = size;
    r->color = ToVec4(kFrame);
    r->castsShadow = false;
  };
  constexpr float z = 0.34f, kWide = 16.0f / 9.0f;
  const float halfH = z * std::tan(fov * 0.5f * kDeg2Rad), halfW = halfH * kWide, rim = halfH * 0.09f;
  bar({halfW * 2, rim * 2, 0.01f}, {0, halfH, z});
  bar({halfW * 2, rim * 2, 0.01f}, {0, -halfH, z});
  bar({rim * 2, halfH * 2, 0.01f}, {-halfW, 0, z});
  bar({rim * 2, halfH * 2, 0.01f}, {halfW, 0, z});
}

// Returns the ground's height in the root's space for a vehicle at rest. With a stiffness of 30
// the springs sag 9.81 / 120 = 0.082, which brings the ground that much closer to the chassis than
// at full rest length. A stiffness below 1 counts as 1, which keeps the division finite.
float GroundHeight(const VehicleTuning& t) {
  // Bullet's suspension pushes with stiffness × compression × the chassis mass per
  // wheel, so four wheels settle g / (4 × stiffness) into their travel.
  float sag = 9.81f / (4 * std::max(t.suspensionStiffness, 1.0f));
  return t.wheelConnectionHeight - (t.suspensionRestLength - sag) - t.wheelRadius;
}

BuiltModel AddVehicleModel(GameObject* root, ModelKind kind, Color body, Color trim, const VehicleTuning& t) {
  BuiltModel out;
  if (!root) {
    LogWarning("vehicle model: no object to dress");
    return out;
  }
  float groundY = GroundHeight(t);
  out.model = GameObject::Create("Model", root);
  out.model->transform().setLocalPosition({0, groundY, 0});
  Kit k(out.model, t.bodySize.z, t.bodySize.x);
  float floor = t.wheelRadius * 0.85f;  // the body's underside: the wheels show below it
  switch (kind) {
    case ModelKind::Hatchback: Hatchback(k, root, body, trim, floor); break;
    case ModelKind::Coupe: Coupe(k, root, body, trim, floor); break;
    case ModelKind::Sedan: Sedan(k, root, body, trim, floor, false); break;
    case ModelKind::Police:
      Sedan(k, root, body, trim, floor, true);
      // 0.6 and 0.48 repeat the body and glass heights in Sedan and must change with them. The
      // roof's top is 1.15 above the floor, and the bar's 0.06 thick base, centred at 1.18, rests
      // on it.
      out.siren = k.LightBar(floor + 0.6f + 0.48f + 0.1f, -k.L * 0.06f, k.W * 0.62f);
      break;
    case ModelKind::Pickup: Pickup(k, root, body, trim, floor); break;
    case ModelKind::FireEngine: FireEngine(k, root, body, trim, floor, out); break;
    case ModelKind::Bus: Bus(k, root, body, trim, floor, out); break;
    case ModelKind::ForkLift: ForkLift(k, root, body, trim, floor, groundY, out); break;
    case ModelKind::Van: Van(k, root, body, trim, floor); break;
    case ModelKind::Truck: Truck(k, root, body, trim, floor); break;
  }
  Wheels(root, t, groundY);
  return out;
}

void AddTrafficModel(GameObject* car, Vec3 size, size_t index) {
  if (!car) return;
  static constexpr Color kColours[] = {
      {0.8f, 0.75f, 0.2f, 1}, {0.25f, 0.45f, 0.75f, 1}, {0.85f, 0.85f, 0.85f, 1}, {0.55f, 0.2f, 0.2f, 1},
      {0.2f, 0.55f, 0.45f, 1}, {0.3f, 0.3f, 0.32f, 1}, {0.9f, 0.45f, 0.15f, 1},
  };
  static constexpr ModelKind kKinds[] = {ModelKind::Sedan, ModelKind::Hatchback, ModelKind::Van, ModelKind::Sedan,
                                         ModelKind::Truck, ModelKind::Pickup};
  // Seven colours and six kinds have no common factor, so the pairs of positions repeat only after
  // 42 cars. Index 8 takes colour 1 and kind 2, a blue van.
  Color colour = kColours[index % std::size(kColours)];
  ModelKind kind = kKinds[index % std::size(kKinds)];
  constexpr Color kTrim{0.15f, 0.15f, 0.16f, 1};
  // Parked-model wheels on the car's own ground: its origin is on the road.
  VehicleTuning t;
  t.bodySize = size;
  t.wheelRadius = 0.34f;
  t.wheelTrack = size.x * 0.86f;
  t.frontAxle = size.z * 0.32f;
  t.rearAxle = -size.z * 0.32f;
  // No rest length and a huge stiffness leave a sag of about 0.0000025. With the connection one
  // wheel radius up, GroundHeight then returns practically 0 and the model sits at the car's
  // origin.
  t.suspensionRestLength = 0;
  t.suspensionStiffness = 1e6f;
  t.wheelConnectionHeight = t.wheelRadius;  // ground at 0 in the car's space
  // A truck wears its trim colour on the big load box, so the two colours swap to show the picked
  // one there.
  AddVehicleModel(car, kind, kind == ModelKind::Truck ? kTrim : colour, kind == ModelKind::Truck ? colour : kTrim, t);
}

}  // namespace kl::content
