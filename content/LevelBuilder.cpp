#include "content/LevelBuilder.h"

#include <cctype>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>

#include "content/Effects.h"
#include "content/LevelDressing.h"
#include "content/Ui.h"
#include "content/Visuals.h"
#include "content/kit/KitGpu.h"
#include "content/kit/KitMesh.h"
#include "content/kit/Models.h"
#include "content/models/FigureModel.h"
#include "content/models/VehicleModel.h"
#include "game/progress/environment/LevelLook.h"
#include "platform/engine/Engine.h"
#include "platform/traffic/TrafficCar.h"
#include "platform/traffic/TrafficSpawner.h"
#include "game/frontend/widgets/Bar.h"
#include "game/level/objectives/Animation.h"
#include "game/level/objectives/Barrier.h"
#include "game/level/objectives/Car.h"
#include "game/level/objectives/GroundProbe.h"
#include "game/level/objectives/HandOverWiring.h"
#include "game/level/LevelTraffic.h"
#include "platform/render/Flicker.h"
#include "game/level/objectives/CheckPoint.h"
#include "game/level/objectives/FinishLine.h"
#include "game/level/objectives/FirePipeController.h"
#include "game/level/FailCause.h"
#include "game/level/GameLevel.h"
#include "game/level/GameManager.h"
#include "game/level/objectives/GameOverTriger.h"
#include "game/level/objectives/OnCharacterPoint.h"
#include "game/level/objectives/Parking.h"
#include "game/level/objectives/PowerUps.h"
#include "game/level/ProgressBar.h"
#include "game/level/objectives/ShowMotion.h"
#include "game/level/Task.h"
#include "game/level/objectives/ThroughWater.h"
#include "game/level/objectives/TimeManager.h"
#include "platform/audio/GeneratedSound.h"
#include "platform/audio/SoundSource.h"
#include "platform/character/CharacterController.h"
#include "platform/engine/Log.h"
#include "platform/input/Input.h"
#include "platform/minimap/MinimapIcon.h"
#include "platform/minimap/MinimapItem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Image.h"
#include "platform/vehicle/ChaseCamera.h"
#include "platform/vehicle/SceneCamera.h"
#include "platform/vehicle/VehicleController.h"
#include "game/level/cameras/CameraRotation.h"
#include "game/level/cameras/MoveWithPlayer.h"
#include "game/level/cameras/OnFootCamera.h"
#include "game/level/cameras/PlayerFollow.h"
#include "game/level/vehicles/LiftGate.h"
#include "game/level/vehicles/MoveTarget.h"

namespace kl::content {
namespace {

constexpr Color kCoin{1.0f, 0.8f, 0.1f, 1};
constexpr Color kOtherPickup{0.3f, 0.5f, 1.0f, 1};
constexpr Color kBarrierArm{0.95f, 0.95f, 0.95f, 1};
constexpr Color kPost{0.3f, 0.3f, 0.3f, 1};
constexpr Color kSlowMotion{0.7f, 0.3f, 1.0f, 0.25f};
constexpr Color kFirefighter{0.9f, 0.75f, 0.1f, 1};
constexpr Color kFire{1.0f, 0.35f, 0.05f, 1};
constexpr Color kWater{0.3f, 0.6f, 1.0f, 0.5f};
constexpr Color kBarBack{0, 0, 0, 0.6f};
constexpr Color kBarFill{0.3f, 0.9f, 0.3f, 1};

constexpr float kHoseAimSpeed = 4;      // metres a second at full axis
constexpr float kHoseAimStart = 3;      // metres ahead of the hose
constexpr float kBarrierZoneDepth = 20;
constexpr Color kLiftGateStripe{0.95f, 0.7f, 0.1f, 1};
constexpr float kLiftGatePostHeight = 3.4f;
constexpr float kLiftGatePanelHeight = 2.4f;
constexpr float kLiftGateLedgeHeight = 0.4f;  // the ledge's underside: a lowered fork slides under
constexpr float kLiftGateOpenHeight = 4.2f;    // the panel's foot, open: clear of any vehicle
constexpr float kLiftGateMass = 300;
constexpr int kEndingCameraPriority = 10;  // opens well before the vehicle reaches the arm
// How far under the wheels' contact the ground probe looks: well short of the ground
// half a metre under the drivable surfaces, though the suspension is stretched out.
constexpr float kGroundProbeDepth = 0.2f;

GameObject* PlaceAt(const std::string& name, GameObject* parent, Vec3 at, float heading) {
  GameObject* o = GameObject::Create(name, parent);
  o->transform().setPosition(at);
  o->transform().setEulerAngles({0, heading, 0});
  return o;
}

BoxCollider* AddBox(GameObject* o, Vec3 size, bool trigger) {
  auto* box = o->AddComponent<BoxCollider>();
  box->setSize(size);
  box->setTrigger(trigger);
  return box;
}

GameObject* Volume(const std::string& name, GameObject* parent, const VolumeData& v, Color color) {
  GameObject* o = PlaceAt(name, parent, v.position, v.heading);
  AddBox(o, v.size, true);
  AddMarkerVisual(o, v.size, color);
  return o;
}

void AddIcon(GameObject* o, std::string_view icon) { o->AddComponent<MinimapItem>()->icon = icon; }

// A paved lot under a goal past the road's end: drivable, but no road for the traffic,
// so nothing drives into a vehicle standing on the goal. A parking goal's lot is a car
// park: marked bays either side of the goal's bay, a car in some of them.
void AddLot(GameObject* parent, const VolumeData& goal, bool carPark) {
  GameObject* lot = PlaceAt("Lot", parent, {goal.position.x, -0.25f, goal.position.z}, goal.heading);
  Vec3 size{goal.size.x + (carPark ? 20 : 6), 0.5f, goal.size.z + 16};
  AddBox(lot, size, false);
  lot->setTag(std::string(kRoadTag));  // driven on like a road, though no traffic drives on it
  kit::Model surface;
  const float hx = size.x * 0.5f, hz = size.z * 0.5f;
  surface.Flat({-hx, -hz}, {hx, -hz}, {hx, hz}, {-hx, hz}, 0.255f, kit::Paint::Asphalt);
  GameObject* look = GameObject::Create("Lot Surface", lot);
  if (carPark) {
    const float side = goal.size.x * 0.5f + 4.5f;
    for (float x : {-side, side})
      surface.Append(kit::Models::Bays(3), Mat4::TRS({x, 0.26f, 0}, Quat::Identity(), Vec3::One()));
    // Neighbours in the outer bays: hitting one costs health like anything else.
    for (float x : {-side - 3, side + 3}) {
      surface.Append(kit::Models::ParkedCar(static_cast<int>(goal.position.x + x)),
                     Mat4::TRS({x, 0.25f, 0}, Quat::Identity(), Vec3::One()));
      GameObject* car = GameObject::Create("Parked Car", lot);
      car->transform().setLocalPosition({x, 1.0f, 0});
      AddBox(car, {1.8f, 1.5f, 4.2f}, false);
    }
  }
  kit::KitMesh::Add(look, std::make_shared<const kit::Model>(std::move(surface)), false);
}

// The look the level is designed in, with every kit material's textures and the skies.
void AddLevelLook(GameObject* root, const std::string& look) {
  auto* dress = root->AddComponent<LevelLook>();
  dress->look = look;
  kit::KitGpu* gpu = kit::KitGpu::Current();
  if (!gpu) return;
  for (int mode = 0; mode < kit::kModes; ++mode) dress->skies.push_back(kit::Looks::Sky(mode));
  for (size_t m = 0; m < kit::kKitMaterials; ++m) {
    const auto material = static_cast<kit::KitMaterial>(m);
    const auto& textures = gpu->textures(material);
    dress->dressings.push_back({gpu->material(material), {textures.begin(), textures.end()}});
  }
}

class Builder {
 public:
  Builder(GameObject* root, GameLevel* level, GameManager* manager)
      : root_(root), level_(level), manager_(manager) {}

  void World(const LevelData& data) {
    network_ = BuildWorld(root_, data);
    // The level's traffic: its lanes and how busy they are, handed to the scene's
    // spawner when the level is switched on.
    auto* traffic = root_->AddComponent<LevelTraffic>();
    traffic->lanes = network_->Lanes();
    traffic->cars = data.traffic.cars;
    // Traffic keeps off the goals' lots and the ground the firefighter crosses.
    auto keep = [traffic](Vec3 at, Vec3 size, float margin) {
      traffic->keepOut.push_back({at, std::max(size.x, size.z) * 0.5f + margin});
    };
    for (const TaskData& t : data.tasks)
      if (t.type == "parking") keep(t.position, t.size, 18);
    if (data.handOver) {
      keep(data.handOver->characterPoint.position, data.handOver->characterPoint.size, 18);
      if (data.handOver->waterPoint) keep(*data.handOver->waterPoint, {3, 3, 3}, 8);
      if (data.handOver->finish) keep(data.handOver->finish->position, data.handOver->finish->size, 8);
    }
    traffic->speed = data.traffic.speed;
    if (manager_)
      if (GameObject* spawner = manager_->tafficSpawner.get()) traffic->spawner = spawner->GetComponent<TrafficSpawner>();
    AddLevelLook(root_, data.look);
  }

  void Tasks(const std::vector<TaskData>& tasks) {
    GameObject* parent = GameObject::Create("Tasks", root_);
    for (size_t i = 0; i < tasks.size(); ++i) {
      const TaskData& t = tasks[i];
      std::string name = t.name.empty() ? "Task " + std::to_string(i + 1) : t.name;
      GameObject* object = PlaceAt(name, parent, t.position, t.heading);
      auto* task = object->AddComponent<Task>();
      task->name = name;
      task->taskDescription = t.type;
      AddBox(object, t.size, true);
      AddIcon(object, MinimapIcon::kObjective);
      if (t.type == "parking") {
        AddLot(parent, {t.position, t.size, t.heading}, true);
        GameObject* marker = GameObject::Create("Parking Marker", object);
        // The bay on the ground under the trigger, which floats half its height up.
        marker->transform().setLocalPosition({0, -t.position.y, 0});
        kit::KitMesh::Add(marker, std::make_shared<const kit::Model>(kit::Models::ParkingMarker(t.size)), false);
        auto* parking = object->AddComponent<Parking>();
        parking->parkingPoint = marker;
        parking->progressBar = bar_->gameObject();
        goal_ = object;
      } else {
        GameObject* look = GameObject::Create("Marker", object);
        look->transform().setLocalPosition({0, -t.position.y, 0});
        kit::KitMesh::Add(look,
                          std::make_shared<const kit::Model>(t.marker == "column" ? kit::Models::LightColumn(t.size.x * 0.5f, 14)
                                                                                 : kit::Models::Arch(t.size.x)));
        object->AddComponent<CheckPoint>()->gameManager = manager_;
      }
      level_->tasks.emplace_back(task);
    }
  }

  // The level's progress bar, on the screen while something fills it.
  void ProgressBarHud() {
    GameObject* canvas = Canvas("Progress Bar", 2, root_);
    GameObject* back = Panel(canvas, "Back", {{0.5f, 0.2f}, {420, 36}, {}});
    back->AddComponent<Image>()->setColor(kBarBack);
    GameObject* fill = Panel(back, "Fill", {{0.5f, 0.5f}, {400, 24}, {}});
    fill->AddComponent<Image>()->setColor(kBarFill);
    auto* bar = canvas->AddComponent<Bar>();
    bar->Bar1 = fill;
    bar->setValue(0);
    bar_ = canvas->AddComponent<ProgressBar>();
    bar_->gameManager = manager_;
    bar_->bar = bar;
    level_->progressbar = bar_;
    canvas->SetActive(false);
  }

  void Hazards(const std::vector<HazardData>& hazards) {
    if (hazards.empty()) return;
    GameObject* parent = GameObject::Create("Hazards", root_);
    for (size_t i = 0; i < hazards.size(); ++i) {
      const HazardData& h = hazards[i];
      if (h.type == "fatal") {
        // Named by what it is, so the end of the level can say what the player fell into.
        std::string name = h.cause;
        if (!name.empty()) name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
        GameObject* o = PlaceAt(name, parent, h.volume.position, h.volume.heading);
        AddBox(o, h.volume.size, true);
        o->setTag("GameOver");
        o->AddComponent<FailCause>()->cause = std::string(h.cause == "river" ? FailCause::kRiver : FailCause::kHazard);
        if (h.cause == "river") effects::AddSplash(o, -0.03f);  // the kit river's water line
        if (h.cause != "river") {  // a river is drawn with its banks
          GameObject* look = GameObject::Create("Look", o);
          look->transform().setLocalPosition({0, -h.volume.position.y, 0});
          kit::KitMesh::Add(look, std::make_shared<const kit::Model>(kit::Models::Pit(h.volume.size)), false);
        }
      } else {
        GameObject* o = PlaceAt("Obstacle " + std::to_string(i + 1), parent, h.volume.position, h.volume.heading);
        AddBox(o, h.volume.size, false);
        GameObject* look = GameObject::Create("Look", o);
        look->transform().setLocalPosition({0, -h.volume.size.y * 0.5f, 0});
        kit::KitMesh::Add(look, std::make_shared<const kit::Model>(kit::Models::Obstacle(h.volume.size)));
      }
    }
  }

  void Pickups(const std::vector<PickupData>& pickups) {
    if (pickups.empty()) return;
    GameObject* parent = GameObject::Create("Pickups", root_);
    // Beside the pickups, not on them: a collected pickup hides, which would cut its
    // own sound short.
    auto* sound = GameObject::Create("Coin Sound", parent)->AddComponent<SoundSource>();
    sound->setClip(SharedSound(GeneratedSound::Coin));
    for (size_t i = 0; i < pickups.size(); ++i) {
      const PickupData& p = pickups[i];
      GameObject* o = PlaceAt(p.type + " " + std::to_string(i + 1), parent, p.position, 0);
      AddBox(o, {2, 2, 2}, true);
      auto* pickup = o->AddComponent<PowerUps>();
      pickup->bonus = p.type == "coin"   ? PowerUp::coin
                      : p.type == "fuel" ? PowerUp::fuel
                      : p.type == "boost" ? PowerUp::boost
                                          : PowerUp::repair;
      pickup->tagName = "Car";
      pickup->gameEconomy = manager_ ? manager_->gameEconomy : Ref<GameEconomy>();
      pickup->CoinSound = sound;
      AddCylinderVisual(o, 0.5f, 0.15f, pickup->bonus == PowerUp::coin ? kCoin : kOtherPickup);
    }
  }

  // A gate across the road: its zone sees the vehicle's body coming, the arm swings up
  // out of the way and drops again once the body has left the zone.
  void Barriers(const std::vector<BarrierData>& barriers) {
    if (barriers.empty()) return;
    GameObject* parent = GameObject::Create("Barriers", root_);
    for (size_t i = 0; i < barriers.size(); ++i) {
      const BarrierData& b = barriers[i];
      GameObject* gate = PlaceAt("Barrier " + std::to_string(i + 1), parent, b.position, b.heading);
      AddBox(gate, {b.width, 4, kBarrierZoneDepth}, true);
      GameObject* post = GameObject::Create("Post", gate);
      post->transform().setLocalPosition({-b.width * 0.5f - 0.4f, 0.6f, 0});
      AddBox(post, {0.4f, 1.2f, 0.4f}, false);
      AddBoxVisual(post, {0.4f, 1.2f, 0.4f}, kPost);
      GameObject* hinge = GameObject::Create("Hinge", gate);
      hinge->transform().setLocalPosition({-b.width * 0.5f, 1.1f, 0});
      GameObject* arm = GameObject::Create("Arm", hinge);
      arm->transform().setLocalPosition({b.width * 0.5f, 0, 0});
      AddBox(arm, {b.width, 0.2f, 0.2f}, false);
      AddBoxVisual(arm, {b.width, 0.2f, 0.2f}, kBarrierArm);
      auto* animation = gate->AddComponent<Animation>();
      animation->clips = {{"Barrier Open", hinge, {0, 0, 0}, {0, 0, 85}, 0.6f},
                          {"Barrier Close", hinge, {0, 0, 85}, {0, 0, 0}, 0.6f}};
      gate->AddComponent<Barrier>();
    }
  }

  // Paved strips off the roads: drivable like a lot, with no traffic on them.
  void Yards(const std::vector<YardData>& yards) {
    if (yards.empty()) return;
    GameObject* parent = GameObject::Create("Yards", root_);
    for (size_t i = 0; i < yards.size(); ++i) {
      const YardData& y = yards[i];
      const Vec2 d = y.to - y.from;
      const float length = std::sqrt(d.x * d.x + d.y * d.y);
      const Vec2 mid = (y.from + y.to) * 0.5f;
      GameObject* yard = PlaceAt("Yard " + std::to_string(i + 1), parent, {mid.x, -0.25f, mid.y},
                                 std::atan2(d.x, d.y) * kRad2Deg);
      const Vec3 size{y.width, 0.5f, length};
      AddBox(yard, size, false);
      yard->setTag(std::string(kRoadTag));
      kit::Model surface;
      const float hx = size.x * 0.5f, hz = size.z * 0.5f;
      surface.Flat({-hx, -hz}, {hx, -hz}, {hx, hz}, {-hx, hz}, 0.254f, kit::Paint::Concrete);
      kit::KitMesh::Add(GameObject::Create("Yard Surface", yard),
                        std::make_shared<const kit::Model>(std::move(surface)), false);
    }
  }

  // Gates only a forklift opens. The panel slides up and down between its posts and
  // holds against any push; a ledge low along each face takes a fork's tines. Lifted
  // far enough it latches and its opener carries it up out of the way.
  void LiftGates(const std::vector<LiftGateData>& gates) {
    if (gates.empty()) return;
    GameObject* parent = GameObject::Create("Lift Gates", root_);
    for (size_t i = 0; i < gates.size(); ++i) {
      const LiftGateData& g = gates[i];
      GameObject* frame = PlaceAt("Lift Gate " + std::to_string(i + 1), parent, g.position, g.heading);
      for (float side : {-1.0f, 1.0f}) {
        GameObject* post = GameObject::Create("Post", frame);
        post->transform().setLocalPosition({side * (g.width * 0.5f + 0.3f), kLiftGatePostHeight * 0.5f, 0});
        AddBox(post, {0.5f, kLiftGatePostHeight, 0.6f}, false);
        AddBoxVisual(post, {0.5f, kLiftGatePostHeight, 0.6f}, kPost);
      }
      GameObject* panel = GameObject::Create("Panel", frame);
      panel->transform().setLocalPosition({0, 0.01f, 0});
      const Vec3 sheet{g.width, kLiftGatePanelHeight, 0.2f};
      auto* body = AddBox(panel, sheet, false);
      body->setCenter({0, sheet.y * 0.5f, 0});
      AddBoxVisual(panel, sheet, kBarrierArm, {0, sheet.y * 0.5f, 0});
      AddBoxVisual(panel, {g.width * 1.002f, 0.3f, 0.22f}, kLiftGateStripe, {0, sheet.y * 0.75f, 0});  // a warning band
      const Vec3 ledge{g.width * 0.8f, 0.1f, 0.6f};
      for (float face : {-1.0f, 1.0f}) {
        const Vec3 at{0, kLiftGateLedgeHeight + ledge.y * 0.5f, face * (0.1f + ledge.z * 0.5f)};
        auto* lip = panel->AddComponent<BoxCollider>();
        lip->setSize(ledge);
        lip->setCenter(at);
        AddBoxVisual(panel, ledge, kLiftGateStripe, at);
      }
      auto* rigid = panel->AddComponent<Rigidbody>();
      rigid->setMass(kLiftGateMass);
      rigid->setMotionFactors({0, 1, 0}, {0, 0, 0});
      GameObject* open = GameObject::Create("Open Point", frame);
      open->transform().setLocalPosition({0, kLiftGateOpenHeight, 0});
      auto* opener = panel->AddComponent<MoveTarget>();
      opener->targets = {open};
      opener->moveSpeed = 0.04f;
      opener->setEnabled(false);
      auto* gate = frame->AddComponent<LiftGate>();
      gate->panel = rigid;
      gate->opener = opener;
    }
  }

  void SlowMotion(const std::vector<VolumeData>& zones) {
    if (zones.empty()) return;
    auto* time = GameObject::Create("Time Manager", root_)->AddComponent<TimeManager>();
    for (size_t i = 0; i < zones.size(); ++i)
      Volume("Slow Motion " + std::to_string(i + 1), root_, zones[i], kSlowMotion)
          ->AddComponent<ShowMotion>()
          ->timeManager = time;
  }

  void HandOver(const HandOverData& h) {
    GameObject* parent = GameObject::Create("Hand Over", root_);
    AddLot(parent, h.characterPoint, false);
    GameObject* point = PlaceAt("Character Point", parent, h.characterPoint.position, h.characterPoint.heading);
    AddBox(point, h.characterPoint.size, true);
    GameObject* column = GameObject::Create("Light", point);
    column->transform().setLocalPosition({0, -h.characterPoint.position.y, 0});
    kit::KitMesh::Add(column, std::make_shared<const kit::Model>(kit::Models::LightColumn(h.characterPoint.size.x * 0.5f, 12)),
                      false);
    AddIcon(point, MinimapIcon::kHandOver);
    auto* onFoot = point->AddComponent<OnCharacterPoint>();
    onFoot->gameManager = manager_;

    // The firefighter steps out beside the vehicle's stopping place.
    GameObject* holder = GameObject::Create("Fire Fighter", parent);
    Vec3 right = Quat::Euler({0, h.characterPoint.heading, 0}) * Vec3::Right();
    Vec3 spawn = h.characterPoint.position + right * (h.characterPoint.size.x * 0.5f + 2);
    GameObject* character = PlaceAt("Character", holder, {spawn.x, 0.05f, spawn.z}, h.characterPoint.heading);
    character->setTag("Player");
    auto* walker = character->AddComponent<CharacterController>();
    walker->setAxisReader([](std::string_view axis) { return Input::GetAxis(axis); });
    AddFigureModel(character, kFirefighter);
    character->SetActive(false);
    GameObject* characterCam = GameObject::Create("Character Camera", parent);
    characterCam->AddComponent<OnFootCamera>();
    characterCam->SetActive(false);
    GameObject* playerControls = Controls(parent, "Player Controls", "Walk with the arrows");

    onFoot->fireFighterPlayer = character;
    onFoot->characterCam = characterCam;
    onFoot->playerControls = playerControls;
    auto* wiring = root_->AddComponent<HandOverWiring>();
    wiring->point = onFoot;
    wiring->manager = manager_;

    if (h.finish) {
      GameObject* finish = PlaceAt("Finish", parent, h.finish->position, h.finish->heading);
      AddBox(finish, h.finish->size, true);
      GameObject* gate = GameObject::Create("Gate", finish);
      gate->transform().setLocalPosition({0, -h.finish->position.y, 0});
      kit::KitMesh::Add(gate, std::make_shared<const kit::Model>(kit::Models::FinishGate(h.finish->size.x)));
      finish->AddComponent<FinishLine>()->gameManager = manager_;
      AddIcon(finish, MinimapIcon::kObjective);  // on the map and pointed at once on foot
      finish->SetActive(false);
      onFoot->NextTrigger = finish;
      goal_ = finish;
      return;
    }
    if (!h.fire || !h.waterPoint) return;
    GameObject* water = Hose(parent, *h.waterPoint, *h.fire);
    auto* through = water->AddComponent<ThroughWater>();
    through->Player = character;
    through->PlayerControls = playerControls;
    through->characterCam = characterCam;
    through->waterPlayer = level_->waterPlayerController;
    through->waterPlayerControls = hoseControls_;
    through->LevelCompleteTrigger = level_->levelCompleteTrigger;
    onFoot->NextTrigger = water;
  }

  // The camera every ending of the level is seen from: it circles the ending's focus.
  // A level driven to its end circles the vehicle wherever the end found it (a last
  // checkpoint, a parking bay, a crash); a level ended on foot or with the hose circles
  // its goal.
  void Ending(Vec3 lookAt, bool onVehicle) {
    // The camera rides on a rig that follows the vehicle over the ground, and looks at
    // a focus that sits on it: a vehicle still sliding after a crash stays in the
    // middle of the circle.
    GameObject* rig = PlaceAt("Ending Rig", root_, {lookAt.x, 0, lookAt.z}, 0);
    if (onVehicle) rig->AddComponent<PlayerFollow>()->GameManagerScript = manager_;
    GameObject* cam = GameObject::Create("Ending Camera", rig);
    cam->transform().setPosition(lookAt + Vec3{-12, 9, -12});
    cam->transform().LookAt(lookAt);
    // Drawn over the chase camera while it is on.
    cam->AddComponent<SceneCamera>()->setPriority(kEndingCameraPriority);
    GameObject* focus = PlaceAt("Ending Focus", root_, lookAt, 0);
    if (onVehicle) focus->AddComponent<MoveWithPlayer>()->gameManager = manager_;
    auto* circling = cam->AddComponent<CameraRotation>();
    circling->target = focus;
    circling->speed = 4;
    cam->SetActive(false);
    level_->cam = cam;
    level_->endingFocus = focus;
    if (manager_)
      if (ChaseCamera* chase = manager_->chaseCamera.get()) level_->chaseCam = chase->gameObject();
  }

  GameObject* goal() const { return goal_.get(); }

 private:
  GameObject* Controls(GameObject* parent, const std::string& name, const std::string& hint) {
    GameObject* canvas = Canvas(name, 1, parent);
    Label(canvas, "Hint", hint, {{0.5f, 0.9f}, {500, 40}, {}});
    canvas->SetActive(false);
    return canvas;
  }

  // The water point, the hose player with its aim, and the fire it puts out. Returns
  // the water point's trigger.
  GameObject* Hose(GameObject* parent, Vec3 waterPoint, const VolumeData& fire) {
    GameObject* water = PlaceAt("Water Point", parent, waterPoint, 0);
    AddBox(water, {3, 4, 3}, true);
    GameObject* light = GameObject::Create("Light", water);
    light->transform().setLocalPosition({0, -waterPoint.y, 0});
    kit::KitMesh::Add(light, std::make_shared<const kit::Model>(kit::Models::LightColumn(1.5f, 10)), false);
    AddIcon(water, MinimapIcon::kHandOver);
    water->SetActive(false);

    Vec3 toFire = fire.position - waterPoint;
    toFire.y = 0;
    Vec3 ahead = Normalize(toFire);
    GameObject* hose = GameObject::Create("Water Player", parent);
    hose->transform().setPosition(waterPoint);
    hose->transform().setRotation(Quat::LookRotation(ahead));
    // The water point floats; the figure stands on the ground under it.
    AddFigureModel(hose, kFirefighter, FigurePose::HoldingHose).model->transform().setLocalPosition({0, -waterPoint.y, 0});
    // The aim's own y axis points ahead and its x sideways, so "Vertical" sends the
    // water further and "Horizontal" sweeps it across.
    GameObject* aim = GameObject::Create("Aim", hose);
    aim->transform().setPosition(waterPoint + ahead * kHoseAimStart + Vec3{0, 1, 0});
    aim->transform().setRotation(Quat::LookRotation({0, -1, 0}, ahead));
    aim->setTag("Car");  // the fire's spot answers what the vehicle would
    AddBox(aim, {1, 2, 1}, true);
    aim->AddComponent<Rigidbody>()->setKinematic(true);
    AddMarkerVisual(aim, {1, 2, 1}, kWater);
    auto* pipe = hose->AddComponent<FirePipeController>();
    pipe->midPointSpeed = kHoseAimSpeed;
    pipe->exvatorMidPoint = aim;
    effects::AddWaterJet(hose, aim);
    GameObject* hoseCam = GameObject::Create("Hose Camera", hose);
    hoseCam->AddComponent<ChaseCamera>()->target = hose;
    hose->SetActive(false);
    hoseControls_ = Controls(parent, "Hose Controls", "Aim the water with the arrows");

    // The house that burns, and its flames: the flames go out when the bar is full.
    GameObject* house = PlaceAt("Burning House", parent, {fire.position.x, 0, fire.position.z}, fire.heading);
    kit::KitMesh::Add(house, std::make_shared<const kit::Model>(kit::Models::Building("burnt house", 1)));
    AddBox(house, kit::Models::BuildingSize("burnt house", 1), false)->setCenter({0, 2.75f, 0});
    GameObject* flames = PlaceAt("Fire", parent, {fire.position.x, 0, fire.position.z}, fire.heading);
    for (Vec3 at : {Vec3{0, 5.5f, 0}, Vec3{-2.5f, 0.2f, 4.3f}, Vec3{2.5f, 0.2f, 4.3f}}) {
      GameObject* tongue = GameObject::Create("Flames", flames);
      tongue->transform().setLocalPosition(at);
      kit::KitMesh::Add(tongue, std::make_shared<const kit::Model>(kit::Models::Flames(fire.size * (at.y > 1 ? 0.9f : 0.5f))),
                        false);
      tongue->AddComponent<Flicker>();
      effects::AddFlames(tongue, at.y > 1);
    }
    effects::AddSmoke(flames, 7);
    GameObject* spot = PlaceAt("Fire Trigger", parent, fire.position, fire.heading);
    AddBox(spot, fire.size, true);
    level_->tasks.emplace_back(spot->AddComponent<Task>());
    GameObject* glow = GameObject::Create("Fire Glow", spot);
    AddMarkerVisual(glow, fire.size, kFire.WithAlpha(0.3f));
    auto* parking = spot->AddComponent<Parking>();
    parking->parkingPoint = glow;
    parking->progressBar = bar_->gameObject();
    spot->SetActive(false);

    level_->fire = flames;
    level_->waterPlayerController = hose;
    level_->levelCompleteTrigger = spot;
    goal_ = flames;
    return water;
  }

  GameObject* root_;
  GameLevel* level_;
  GameManager* manager_;
  ProgressBar* bar_ = nullptr;
  Ref<GameObject> hoseControls_;
  Ref<GameObject> goal_;
  std::shared_ptr<const kit::RoadNetwork> network_;
};

}  // namespace

// Parsed once per run: the files are part of the program and do not change.
const std::vector<LevelData>& ShippedLevels() {
  static const std::vector<LevelData> levels = [] {
    std::vector<LevelData> out;
    for (const DataFile& file : LevelFiles()) {
      LevelParse parse = ParseLevel(file.text, file.name);
      if (!parse.level) {
        LogError(parse.error);
        out.emplace_back();  // keeps level numbers aligned with files
        continue;
      }
      out.push_back(std::move(*parse.level));
    }
    return out;
  }();
  return levels;
}

std::vector<Vec2> LevelRoute(const LevelData& data) {
  if (data.roads.empty()) return {};
  return NetworkOf(data).RightLane(0);
}

void AddLevelReactions(GameObject* vehicle, GameManager* manager) {
  vehicle->AddComponent<Car>()->gameManager = manager;
  if (auto* controller = vehicle->GetComponent<VehicleController>()) {
    auto* probe = vehicle->AddComponent<GroundProbe>();
    probe->car = vehicle->GetComponent<Car>();
    probe->reach = -GroundHeight(controller->tuning) + kGroundProbeDepth;
  }
  vehicle->AddComponent<GameOverTriger>()->gameManager = manager;
}

GameObject* BuildLevel(GameObject* parent, int number, const LevelData& data, GameManager* manager) {
  GameObject* root = GameObject::Create("Level " + std::to_string(number), parent);
  auto* level = root->AddComponent<GameLevel>();
  level->instruction = data.instruction;
  level->gamemanager = manager;
  level->levelTotalTime = data.timeLimit;
  level->threeStarTime = data.stars.three;
  level->twoStarTime = data.stars.two;
  level->playerHealth = data.health;

  GameObject* start = PlaceAt("Start Point", root, data.startPosition, data.startHeading);
  level->StartPoint = start;

  Builder build(root, level, manager);
  build.World(data);
  build.ProgressBarHud();
  build.Tasks(data.tasks);
  build.Hazards(data.hazards);
  build.Pickups(data.pickups);
  build.Barriers(data.barriers);
  build.Yards(data.yards);
  build.LiftGates(data.liftGates);
  build.SlowMotion(data.slowMotion);
  if (data.handOver) build.HandOver(*data.handOver);
  build.Ending(build.goal() ? build.goal()->transform().position() : data.startPosition, !data.handOver);
  root->SetActive(false);
  return root;
}

}  // namespace kl::content
