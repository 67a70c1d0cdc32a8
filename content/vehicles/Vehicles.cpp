/*
 * Builds each line-up record in two forms: a drivable vehicle for a level and a display model for
 * the garage. The drivable form starts from the tuning, puts physics, model, level reactions,
 * lamps and effects on one root object, then adds the siren, bus views or fork that the record
 * asks for, each with its own on-screen buttons. The garage form makes one stage with a single
 * camera and turntable, then gives each record a transparent panel that takes the drags and a
 * switched-off display model on that stage. Both forms hand raw pointers to their listeners and
 * components, so the objects wired together here have to live and die together.
 */
#include "content/vehicles/Vehicles.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "content/Effects.h"
#include "content/LevelBuilder.h"
#include "content/Ui.h"
#include "content/kit/LevelScenery.h"
#include "content/models/VehicleModel.h"
#include "game/keys/PrefKeys.h"
#include "game/level/GameManager.h"
#include "game/level/PoliceCar.h"
#include "game/level/cameras/CameraMove.h"
#include "game/level/cameras/CameraRotate.h"
#include "game/level/cameras/GarageOrbit.h"
#include "game/level/cameras/LooksBeside.h"
#include "game/level/cameras/ShownWith.h"
#include "game/level/vehicles/Bus.h"
#include "game/level/vehicles/ForkLift.h"
#include "game/level/vehicles/NightLamps.h"
#include "game/level/vehicles/SpecialKeys.h"
#include "game/level/vehicles/Vehicle.h"
#include "game/level/vehicles/VehicleLights.h"
#include "game/progress/catalogue/SaveLoadVehiclesData.h"
#include "game/progress/catalogue/VehicleData.h"
#include "game/progress/catalogue/VehiclesFile.h"
#include "platform/audio/GeneratedSound.h"
#include "platform/audio/SoundSource.h"
#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/Image.h"
#include "platform/vehicle/SceneCamera.h"
#include "platform/vehicle/VehicleBuilder.h"
#include "platform/vehicle/VehicleController.h"

namespace kl::content {
namespace {

// Above the chase camera, below a level's ending camera.
constexpr int kBusViewPriority = 5;

// Needs a non-null lights object; BuildVehicle calls this only when the record asks for a siren
// and the model has one.
void AddSiren(GameObject* vehicle, GameObject* lights, GameManager* manager) {
  auto* police = vehicle->AddComponent<PoliceCar>();
  police->siren = lights;
  // On the car, not the lights: switching the lights off must pause, not stop, it.
  auto* sound = vehicle->AddComponent<SoundSource>();
  sound->setClip(SharedSound(GeneratedSound::Siren));
  sound->loop = true;
  police->sirenSound = sound;
  // Only a police car offers the siren buttons: they live and die with it.
  GameObject* canvas = Canvas("Siren Buttons", 1, vehicle);
  MakeButton(canvas, "Siren On", "Siren On", [manager] { manager->PoliceSirenOn(); },
             {{0.06f, 0.55f}, {140, 56}, {}});
  MakeButton(canvas, "Siren Off", "Siren Off", [manager] { manager->PoliceSirenOff(); },
             {{0.06f, 0.65f}, {140, 56}, {}});
}

// The bus's views: the chase camera (no camera of its own), the driver's seat, and a
// look back along the side for reversing into a bay. "Camera" or C steps through them.
void AddBusCameras(GameObject* vehicle, const BuiltModel& model, const VehicleTuning& t, GameManager* manager) {
  auto* bus = vehicle->AddComponent<Bus>();
  bus->gameManager = manager;
  GameObject* views = GameObject::Create("Bus Cameras", vehicle);
  GameObject* chase = GameObject::Create("Chase View", views);
  GameObject* driver = GameObject::Create("Driver View", views);
  // Without a cab in the model the seat is placed from the body size: a body 10 long puts it 2 up
  // and 4 ahead of the vehicle's origin.
  driver->transform().setLocalPosition(model.cab ? model.cab->transform().localPosition() : Vec3{0, 2, t.bodySize.z * 0.4f});
  GameObject* mirror = GameObject::Create("Mirror View", views);
  // Just outside the body's side: for a body 2.5 wide, x is 1.25 + 0.4 = 1.65. The half turn below
  // makes the view face backwards.
  mirror->transform().setLocalPosition({t.bodySize.x * 0.5f + 0.4f, 2.2f, t.bodySize.z * 0.5f});
  mirror->transform().setLocalEulerAngles({12, 180, 0});
  // The chase view is left out: it gets no camera and stays switched on. The other two start
  // switched off, or their higher priority would take the picture from the chase camera at once.
  for (GameObject* view : {driver, mirror}) {
    auto* camera = view->AddComponent<SceneCamera>();
    camera->setPriority(kBusViewPriority);
    camera->fov = 65;
    view->SetActive(false);
  }
  AddBusCab(driver, t);
  // The frame is sized from the field of view the camera really has, so this has to follow the
  // loop that adds the camera.
  AddMirrorFrame(mirror, mirror->GetComponent<SceneCamera>()->fov);
  // The view that is switched on at the start comes first.
  bus->Cameras = {chase, driver, mirror};
  GameObject* canvas = Canvas("Bus Buttons", 1, vehicle);
  MakeButton(canvas, "Camera", "Camera", [bus] { bus->ChangeCamera(); }, {{0.06f, 0.55f}, {140, 56}, {}});
  vehicle->AddComponent<SpecialKeys>()->poll = [bus] {
    if (Input::GetActionDown("Camera")) bus->ChangeCamera();
  };
}

// A button held down for as long as the finger stays on it.
void HoldButton(GameObject* canvas, const std::string& name, Place place, std::function<void(bool)> held) {
  GameObject* o = Panel(canvas, name, place);
  o->AddComponent<Image>()->setColor({1, 1, 1, 0.35f});
  Label(o, "Label", name, {{0.5f, 0.5f}, place.size, {}});
  // A click would report only one moment; holding needs both the press and the release, so the
  // callback gets true on one and false on the other.
  auto* trigger = o->AddComponent<EventTrigger>();
  trigger->AddListener(EventTriggerType::PointerDown, [held](PointerEventData&) { held(true); });
  trigger->AddListener(EventTriggerType::PointerUp, [held](PointerEventData&) { held(false); });
}

// Needs a model with a fork, as model.fork is used unchecked; BuildVehicle tests for it before
// calling.
void AddFork(GameObject* vehicle, const BuiltModel& model, const VehicleRecord& record) {
  auto* lift = vehicle->AddComponent<ForkLift>();
  lift->lifter = model.fork;
  lift->speed = record.specials.forkSpeed;
  // The record gives the fork's travel above the ground; the fork hangs on the vehicle.
  float ground = GroundHeight(record.tuning);
  // Turns heights above the ground into heights in the vehicle's own space. With the ground at
  // -0.5, a travel of 0.1 to 2.0 becomes -0.4 to 1.5.
  lift->minHeight = ground + record.specials.forkMin;
  lift->maxHeight = ground + record.specials.forkMax;
  // It starts at the bottom of its travel.
  Vec3 rest = model.fork->transform().localPosition();
  model.fork->transform().setLocalPosition({rest.x, lift->minHeight, rest.z});
  // The tines and the backrest are solid parts of the vehicle's body that ride up and
  // down with the fork: they slide under a pallet and lift it, or push a gate up.
  for (auto [size, centre] : {std::pair{Vec3{0.64f, 0.05f, 1.0f}, Vec3{0, 0.025f, 0.5f}},
                              std::pair{Vec3{0.8f, 0.5f, 0.06f}, Vec3{0, 0.25f, 0}}}) {
    // Sizes and centres are in the fork's space: the tines fill heights 0 to 0.05 and reach 1.0
    // forward, the backrest stands from 0 to 0.5 at their rear end. Both start at the fork's
    // origin height, so the lift's limits are also the heights of the tines' underside.
    auto* part = model.fork->AddComponent<BoxCollider>();
    part->setSize(size);
    part->setCenter(centre);
    part->setMovesOnBody(true);
  }
  GameObject* canvas = Canvas("Lift Buttons", 1, vehicle);
  // The buttons and the bound keys (R raises, F lowers unless rebound) each hold it.
  auto buttonUp = std::make_shared<bool>(false), buttonDown = std::make_shared<bool>(false);
  // The flags are shared between the button's listeners and the poll below, which all outlive this
  // function.
  HoldButton(canvas, "Lift Up", {{0.06f, 0.5f}, {140, 64}, {}}, [buttonUp](bool on) { *buttonUp = on; });
  HoldButton(canvas, "Lift Down", {{0.06f, 0.62f}, {140, 64}, {}}, [buttonDown](bool on) { *buttonDown = on; });
  // Each poll passes on both states, false included, so letting go ends the movement. Button and
  // key are joined by "or": lifting the finger while the key is still down keeps the fork moving.
  vehicle->AddComponent<SpecialKeys>()->poll = [lift, buttonUp, buttonDown] {
    lift->lifterMoveUp(*buttonUp || Input::GetAction("LiftUp"));
    lift->lifterMoveDown(*buttonDown || Input::GetAction("LiftDown"));
  };
}

constexpr Color kShowroomFloor{0.32f, 0.33f, 0.36f, 1};
constexpr Color kTurntable{0.55f, 0.56f, 0.6f, 1};

}  // namespace

// The stage and its camera come first because every vehicle's listeners and ShownWith below point
// at them. Children are appended to objects in record order; what it already holds is kept.
GameObject* BuildGarageVehicles(GameObject* garage, std::vector<Ref<GameObject>>& objects) {
  GameObject* stage = GameObject::Create("Garage Stage", garage);
  GameObject* floor = GameObject::Create("Floor", stage);
  floor->transform().setPosition({0, -0.06f, 0});
  auto* floorLook = floor->AddComponent<MeshRenderer>();
  floorLook->size = {200, 0.1f, 200};  // past the view of the longest vehicle's camera
  floorLook->color = {kShowroomFloor.r, kShowroomFloor.g, kShowroomFloor.b, 1};
  floorLook->castsShadow = false;
  auto* table = floor->AddComponent<MeshRenderer>();
  table->shape = MeshShape::Cylinder;
  table->size = {8, 0.14f, 8};
  table->center = {0, 0.03f, 0};
  table->color = {kTurntable.r, kTurntable.g, kTurntable.b, 1};
  table->castsShadow = false;
  GameObject* focus = GameObject::Create("Turntable Focus", stage);
  // About the height of a car's middle: the vehicle sits between the title and its name.
  constexpr Vec3 kFocus{0, 0.6f, 0};
  focus->transform().setPosition(kFocus);

  GameObject* cameraObject = GameObject::Create("Garage Camera", stage);
  cameraObject->AddComponent<SceneCamera>()->fov = 40;
  auto* spin = cameraObject->AddComponent<CameraRotate>();
  spin->TargetLookAt = focus;
  spin->height = 16;
  spin->speed = 18;
  spin->setRotX(150);  // first sight: the front three-quarter
  auto* orbit = cameraObject->AddComponent<CameraMove>();
  orbit->target = focus;
  orbit->yMinLimit = 3;
  orbit->yMaxLimit = 60;
  // Press and release go through this component, which knows both camera drivers; the drag
  // movement itself goes straight to the orbit.
  auto* control = cameraObject->AddComponent<GarageOrbit>();
  control->spin = spin;
  control->orbit = orbit;
  auto* beside = focus->AddComponent<LooksBeside>();
  beside->camera = cameraObject;
  beside->centre = kFocus;
  // Comes after the target, height and angle are set, so that it works from the final values.
  spin->Snap();

  GameObject* parent = Panel(garage, "Vehicles", {{0.3f, 0.42f}, {480, 280}, {}});
  int number = 1;
  for (const VehicleRecord& record : VehicleRecords()) {
    std::string name = "Vehicle " + std::to_string(number++);
    GameObject* vehicle = Panel(parent, name, {{0.5f, 0.5f}, {480, 280}, {}});
    // See-through: the 3D view behind it shows the vehicle; it only takes the drag.
    vehicle->AddComponent<Image>(record.detailImage)->setColor(Color::Clear());
    auto* data = vehicle->AddComponent<VehicleData>();
    data->VehicleDetailImage = record.detailImage;
    // A copy for this panel: changes to it leave the shared record list as it was.
    data->setVehicleInfo(std::make_shared<VehicleInfo>(record.info));
    auto* drag = vehicle->AddComponent<EventTrigger>();
    drag->AddListener(EventTriggerType::PointerDown, [control](PointerEventData&) { control->Press(); });
    drag->AddListener(EventTriggerType::Drag, [orbit](PointerEventData& e) { orbit->AddPointerDelta(e.delta); });
    drag->AddListener(EventTriggerType::PointerUp, [control](PointerEventData&) { control->Release(); });

    GameObject* display = GameObject::Create("Display " + name, stage);
    // Raises the model so that its ground level falls on the stage's zero height: a ground height
    // of -0.5 lifts it by 0.5.
    display->transform().setPosition({0, -GroundHeight(record.tuning), 0});
    AddVehicleModel(display, record.looks.model, record.looks.body, record.looks.trim, record.tuning);
    display->SetActive(false);
    auto* shown = vehicle->AddComponent<ShownWith>();
    shown->display = display;
    shown->spin = spin;
    shown->orbit = orbit;
    // Grows with the body's length but never below 11: a length of 4 gives 10.4 and so 11, a
    // length of 12 gives 31.2.
    shown->distance = std::max(11.0f, record.tuning.bodySize.z * 2.6f);
    shown->table = table;
    // The same idea for the one shared turntable: a length of 4 keeps the width of 8, a length of
    // 12 asks for 14.4.
    shown->tableSize = std::max(8.0f, record.tuning.bodySize.z * 1.2f);
    objects.emplace_back(vehicle);
  }
  // Added once all the vehicle panels are in place under the parent.
  parent->AddComponent<SaveLoadVehiclesData>()->VehiclesParent = parent;
  return parent;
}

// With no save folder set, no file is read and the list is empty. The list can therefore be
// shorter than the line-up, so check a position before using it.
std::vector<VehicleInfo> OwnedRecords() {
  const auto& folder = SaveLoadVehiclesData::Folder();
  if (folder.empty()) return {};
  VehiclesFile::Loaded loaded = VehiclesFile(folder).Load();
  return loaded.records;
}

GameObject* BuildVehicle(GameObject* parent, int number, const VehicleRecord& record, const VehicleInfo* owned,
                         GameManager* manager) {
  // Physics, model, effects and bus views below all take this one tuning, so upgrades reach each
  // of them. The record itself is not changed.
  VehicleTuning tuning = owned ? UpgradedTuning(record.tuning, record.info, *owned) : record.tuning;
  // The kl:: picks the platform's builder, which makes the physics; the plain name would find this
  // function first.
  GameObject* root = kl::BuildVehicle("Vehicle " + std::to_string(number), tuning, parent);
  if (auto* controller = root->GetComponent<VehicleController>()) {
    controller->setAxisReader([](std::string_view axis) { return Input::GetAxis(axis); });
    controller->setHandBrakeReader([] { return Input::GetAction("HandBrake"); });
  }
  BuiltModel model = AddVehicleModel(root, record.looks.model, record.looks.body, record.looks.trim, tuning);
  AddLevelReactions(root, manager);
  // Looked up only after the model and the level reactions are on; a vehicle without lights gets
  // no night lamps.
  if (auto* lamps = root->GetComponent<VehicleLights>()) {
    auto* night = root->AddComponent<NightLamps>();
    night->manager = manager;
    night->lights = lamps;
    // Level numbers count from 1: level 1 reads entry 0, and with 10 levels both 0 and 11 give an
    // empty look instead of reading outside the list. The mode is read at each call, not fixed
    // when the vehicle is built.
    night->isNight = [](int levelNo) {
      const auto& levels = ShippedLevels();
      const std::string look = levelNo >= 1 && levelNo <= static_cast<int>(levels.size())
                                   ? levels[static_cast<size_t>(levelNo) - 1].look
                                   : std::string();
      return kit::IsNight(PlayerPrefs::GetString(keys::Mode), look);
    };
  }
  effects::AddVehicleEffects(root, tuning);
  root->AddComponent<Vehicle>()->gameManager = manager;
  // Siren and fork need both the record's wish and the part in the model. The bus views need only
  // the wish, since the driver's seat has a fallback position.
  if (record.specials.siren && model.siren) AddSiren(root, model.siren, manager);
  if (record.specials.cameras) AddBusCameras(root, model, tuning, manager);
  if (record.specials.fork && model.fork) AddFork(root, model, record);
  root->SetActive(false);
  return root;
}

}  // namespace kl::content
