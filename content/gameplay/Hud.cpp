#include "content/gameplay/Hud.h"

#include <cmath>
#include <memory>
#include <string>

#include "content/LevelThumbnail.h"
#include "content/Ui.h"
#include "content/gameplay/ControlSchemes.h"
#include "content/gameplay/ResultPanels.h"
#include "game/frontend/Dialogue.h"
#include "game/frontend/widgets/PanelFade.h"
#include "game/level/GameManager.h"
#include "game/level/StartCard.h"
#include "game/level/cameras/CameraShake.h"
#include "game/level/cameras/HitShake.h"
#include "game/level/hud/DrivingFeel.h"
#include "game/level/hud/GoalPointer.h"
#include "game/level/hud/HudGauges.h"
#include "game/level/hud/LevelInstructionText.h"
#include "game/level/hud/TyreTracks.h"
#include "game/level/objectives/TaskLegend.h"
#include "game/progress/GameEconomy.h"
#include "platform/audio/GeneratedSound.h"
#include "platform/audio/SoundClip.h"
#include "platform/audio/SoundSource.h"
#include "platform/engine/Engine.h"
#include "platform/input/InputState.h"
#include "platform/minimap/MinimapView.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/RectTransform.h"
#include "game/frontend/settings/DisplaySoundPage.h"
#include "platform/vehicle/ChaseCamera.h"

namespace kl::content {
namespace {

namespace style = ui::style;

constexpr float kMapSize = 200;  // reference pixels across the round map
constexpr float kDialSweep = HudGauges::kDialSweep;

// A dark rounded chip on the road: the ground of every HUD figure.
GameObject* Chip(GameObject* parent, const std::string& name, Place place) {
  GameObject* chip = Panel(parent, name, place);
  auto* back = chip->AddComponent<Image>(std::string(style::kRound));
  back->setColor(style::kHudBack);
  back->setRaycastTarget(false);
  return chip;
}

SoundSource* LoopedSound(GameObject* parent, const std::string& name, std::shared_ptr<const SoundClip> clip, float volume) {
  auto* sound = GameObject::Create(name, parent)->AddComponent<SoundSource>();
  sound->setClip(std::move(clip));
  sound->loop = true;
  sound->volume = volume;
  return sound;
}

// The figures sit on the HUD itself (scripts and tests find them as "HUD/Time"), each
// over its chip.
void BuildTopBar(GameObject* hud, GameManager* manager, GameEconomy* economy, HudGauges* gauges) {
  const Vec2 topLeft{0, 0}, top{0.5f, 0}, topRight{1, 0};
  // Health: a heart, a bar and "left / total".
  Chip(hud, "Health Chip", {topLeft, {300, 52}, {174, 46}});
  Icon(hud, "Health Icon", "health", {topLeft, {32, 32}, {52, 46}}, style::kBad);
  GameObject* track = Panel(hud, "Health Bar", {topLeft, {130, 14}, {145, 46}});
  track->AddComponent<Image>(std::string(style::kPill))->setColor(style::kSurfaceHigh);
  GameObject* fillObject = Panel(track, "Fill", {{0.5f, 0.5f}, {130, 14}, {}});
  auto* fill = fillObject->AddComponent<Image>(std::string(style::kPill));
  fill->setColor(style::kGood);
  fill->setFillMethod(Image::FillMethod::Horizontal);
  gauges->healthFill = fill;
  manager->currentHealthText = Label(hud, "Health", "0", {topLeft, {40, 40}, {238, 46}});
  Label(hud, "Health Slash", "/", {topLeft, {16, 40}, {262, 46}})->setColor(style::kTextDim);
  manager->totalHealthText = Label(hud, "Total Health", "0", {topLeft, {40, 40}, {286, 46}});
  Label(hud, "Health Caption", "Health", {topLeft, {120, 20}, {84, 84}})->setFontSize(style::kCaption);

  // Coins.
  Chip(hud, "Coins Chip", {topLeft, {130, 44}, {89, 126}});
  Icon(hud, "Coins Icon", "coin", {topLeft, {28, 28}, {50, 126}}, style::kWarn);
  economy->TempPointsText = Label(hud, "Coins", "0", {topLeft, {70, 40}, {110, 126}});
  Label(hud, "Coins Caption", "Coins", {topLeft, {120, 20}, {84, 160}})->setFontSize(style::kCaption);

  // Time, top centre.
  Chip(hud, "Time Chip", {top, {170, 56}, {0, 48}});
  Icon(hud, "Time Icon", "clock", {top, {30, 30}, {-57, 48}});
  manager->TimeText = Label(hud, "Time", "0:0", {top, {110, 50}, {19, 48}});
  manager->TimeText->setFontSize(style::kHeading);

  // Tasks, top right beside the pause button: "done / total", and under it what they
  // are; a level without tasks shows its step in the chip instead.
  Chip(hud, "Tasks Chip", {topRight, {170, 52}, {-185, 46}});
  Icon(hud, "Tasks Icon", "flag", {topRight, {30, 30}, {-242, 46}}, style::kPrimary);
  manager->completedTasksText = Label(hud, "Tasks Done", "0", {topRight, {40, 40}, {-192, 46}});
  Text* slash = Label(hud, "Tasks Slash", "/", {topRight, {16, 40}, {-166, 46}});
  slash->setColor(style::kTextDim);
  manager->totalTasksText = Label(hud, "Total Tasks", "0", {topRight, {40, 40}, {-140, 46}});
  Text* step = Label(hud, "Tasks Step", "", {topRight, {126, 40}, {-166, 46}});
  step->setFontSize(style::kCaption + 2);
  step->gameObject()->SetActive(false);
  auto* legend = hud->AddComponent<TaskLegend>();
  legend->gameManager = manager;
  legend->figures = {manager->completedTasksText->gameObject(), slash->gameObject(),
                     manager->totalTasksText->gameObject()};
  legend->step = step;
  legend->caption = Label(hud, "Tasks Caption", "Tasks", {topRight, {170, 20}, {-185, 84}});
  legend->caption->setFontSize(style::kCaption);

  // Low enough to stay clear of a banner at the top, on wide phone screens too.
  Button* pause = MakeButton(hud, "Pause Button", "", [manager] { manager->Pause(); }, {{0.95f, 0.16f}, {64, 56}, {}});
  Icon(pause->gameObject(), "Icon", "pause", {{0.5f, 0.5f}, {30, 30}, {}});
}

void BuildGoalPointer(GameObject* hud) {
  GameObject* root = Chip(hud, "Goal Pointer", {{0.5f, 0}, {150, 44}, {0, 86 + 22}});
  // On the HUD, not the chip: the chip is off while there is no goal and must still
  // come back when one appears.
  auto* pointer = hud->AddComponent<GoalPointer>();
  pointer->root = root;
  pointer->arrow = Icon(root, "Arrow", "pointer", {{0, 0.5f}, {32, 32}, {26, 0}}, style::kPrimary)->gameObject();
  pointer->distance = Label(root, "Distance", "", {{0, 0.5f}, {90, 40}, {96, 0}});
}

GameObject* BuildMinimap(GameObject* hud, GameManager* manager) {
  GameObject* map = Panel(hud, "MiniMap", {{1, 0}, {kMapSize, kMapSize}, {-24 - kMapSize * 0.5f, 132 + kMapSize * 0.5f}});
  GameObject* rim = Panel(map, "Rim", {{0.5f, 0.5f}, {kMapSize + 8, kMapSize + 8}, {}});
  rim->AddComponent<Image>(std::string(style::kCircle))->setColor(style::kSurface);
  GameObject* back = Panel(map, "Ground", {{0.5f, 0.5f}, {kMapSize, kMapSize}, {}});
  back->AddComponent<Image>(std::string(style::kCircle))->setColor({0.2f, 0.36f, 0.22f, 0.92f});
  auto* view = map->AddComponent<MinimapView>();
  view->mapSize = kMapSize;
  view->level = [m = Ref<GameManager>(manager)] { return m ? m->level.get() : nullptr; };
  view->roadLayer = Panel(map, "Roads", {{0.5f, 0.5f}, {kMapSize, kMapSize}, {}});
  view->markLayer = Panel(map, "Marks", {{0.5f, 0.5f}, {kMapSize, kMapSize}, {}});
  view->player = Icon(map, "Player", "pointer", {{0.5f, 0.5f}, {22, 22}, {}}, style::kText)->gameObject();
  PicturesOnly(map);
  return map;
}

// Bottom centre: a dial whose needle sweeps with the speed, the figure under it.
GameObject* BuildSpeedometer(GameObject* hud, HudGauges* gauges) {
  GameObject* dial = Panel(hud, "Speedometer", {{0.5f, 1}, {132, 132}, {0, -24 - 66}});
  dial->AddComponent<Image>(std::string(style::kCircle))->setColor(style::kHudBack);
  // Ticks around the rim, the last quarter in red; placed on the circle directly, as
  // a turn only turns an element itself, not its children's places.
  for (int i = 0; i <= 8; ++i) {
    const float degrees = kDialSweep * 0.5f - kDialSweep * static_cast<float>(i) / 8;
    const float a = degrees * kDeg2Rad;
    GameObject* tick = Panel(dial, "Tick " + std::to_string(i), {{0.5f, 0.5f}, {4, 12}, {-std::sin(a) * 54, -std::cos(a) * 54}});
    tick->transform().setLocalEulerAngles({0, 0, degrees});
    tick->AddComponent<Image>()->setColor(i >= 6 ? style::kBad : style::kTextDim);
  }
  GameObject* needle = Panel(dial, "Needle", {{0.5f, 0.5f}, {6, 56}, {}});
  needle->GetComponent<RectTransform>()->pivot = {0.5f, 1};
  needle->AddComponent<Image>(std::string(style::kPill))->setColor(style::kPrimary);
  gauges->needle = needle;
  Panel(dial, "Hub", {{0.5f, 0.5f}, {16, 16}, {}})->AddComponent<Image>(std::string(style::kCircle))->setColor(style::kText);
  gauges->speedText = Label(dial, "Speed", "0", {{0.5f, 0.5f}, {100, 36}, {0, 30}});
  gauges->speedText->setFontSize(style::kBody);
  Label(dial, "Unit", "km/h", {{0.5f, 0.5f}, {100, 20}, {0, 50}})->setFontSize(14);
  PicturesOnly(dial);
  return dial;
}

// On foot (and at the hose) the arrows come on screen: each pad feeds the walking axes.
GameObject* BuildWalkPad(GameObject* canvas) {
  GameObject* pad = Panel(canvas, "Walk Controls", {{0, 1}, {300, 300}, {24 + 150, -24 - 150}});
  struct Arrow {
    const char* name;
    const char* icon;
    Vec2 at;
    const char* axis;
    float value;
  };
  const Arrow arrows[] = {{"Walk Up", "arrow-up", {0, -96}, "Vertical", 1},
                          {"Walk Down", "arrow-down", {0, 96}, "Vertical", -1},
                          {"Walk Left", "arrow-left", {-96, 0}, "Horizontal", -1},
                          {"Walk Right", "arrow-right", {96, 0}, "Horizontal", 1}};
  for (const Arrow& a : arrows) {
    GameObject* o = Panel(pad, a.name, {{0.5f, 0.5f}, {96, 96}, a.at});
    o->AddComponent<Image>(std::string(style::kCircle))->setColor(style::kHudBack);
    Icon(o, "Icon", a.icon, {{0.5f, 0.5f}, {44, 44}, {}});
    auto* trigger = o->AddComponent<EventTrigger>();
    const std::string axis = a.axis;
    const float value = a.value;
    trigger->AddListener(EventTriggerType::PointerDown,
                         [axis, value](PointerEventData&) { InputState::Main().SetAnalogAxis(HudGauges::kWalkPad, axis, value); });
    trigger->AddListener(EventTriggerType::PointerUp,
                         [axis](PointerEventData&) { InputState::Main().SetAnalogAxis(HudGauges::kWalkPad, axis, 0); });
  }
  pad->SetActive(false);
  return pad;
}

// The level opens on its goal and a 3-2-1, in the middle of the screen while nothing
// moves yet; once driving, nothing covers the road (the goal is on the pause panel).
GameObject* BuildStartCard(GameObject* canvas, GameManager* manager) {
  GameObject* card = Panel(canvas, "Start Card", {{0.5f, 0.5f}, {760, 330}, {0, -10}});
  Card(card, style::kSurface.WithAlpha(0.94f));
  Text* name = Label(card, "Level Name", "", {{0.5f, 0}, {600, 50}, {0, 46}});
  name->setFontSize(style::kHeading);
  ShowsLevelName(name);
  Icon(card, "Icon", "flag", {{0, 0}, {36, 36}, {52, 112}}, style::kPrimary);
  Text* goal = Label(card, "Goal", "", {{0.5f, 0}, {620, 80}, {24, 124}});
  goal->setFontSize(style::kBody);
  GameObject* ring = Panel(card, "Count Ring", {{0.5f, 1}, {92, 92}, {0, -96}});
  ring->AddComponent<Image>(std::string(style::kCircle))->setColor(style::kPrimary);
  Text* count = Label(ring, "Count", "3", {{0.5f, 0.5f}, {92, 92}, {}});
  count->setFontSize(style::kTitle);
  Text* hint = Label(card, "Hint", "Press any key or pedal to go now", {{0.5f, 1}, {600, 24}, {0, -28}});
  hint->setFontSize(style::kCaption);
  hint->setColor(style::kTextDim);
  // Shown over the still scene; a press anywhere goes through to what is under it.
  PicturesOnly(card);
  auto* start = canvas->AddComponent<StartCard>();
  start->gameManager = manager;
  start->card = card;
  start->goalText = goal;
  start->countText = count;
  return card;
}

GameObject* BuildPausePanel(GameObject* canvas, GameManager* manager) {
  GameObject* pause = Panel(canvas, "Pause Panel", {{0.5f, 0.5f}, {560, 440}, {}});
  Card(pause);
  pause->AddComponent<PanelFade>();
  MakeModal(pause, [manager] { manager->Resume(); });
  Label(pause, "Title", "Paused", {{0.5f, 0}, {400, 60}, {0, 48}})->setFontSize(style::kTitle);
  Text* goal = Label(pause, "Instruction", "", {{0.5f, 0}, {480, 70}, {0, 116}});
  goal->setFontSize(style::kCaption);
  goal->setColor(style::kTextDim);
  auto* instruction = pause->AddComponent<LevelInstructionText>();
  instruction->manager = manager;
  instruction->label = goal;
  WithIcon(Primary(MakeButton(pause, "Resume", "Resume", [manager] { manager->Resume(); }, {{0.5f, 0}, {300, 64}, {0, 210}})), "play");
  WithIcon(MakeButton(pause, "Restart", "Restart", [manager] { manager->Restart(); }, {{0.5f, 0}, {300, 64}, {0, 290}}), "restart");
  WithIcon(MakeButton(pause, "Home", "Home", [manager] { manager->Home(); }, {{0.5f, 0}, {300, 64}, {0, 370}}), "home");
  pause->SetActive(false);
  return pause;
}

GameObject* BuildLoading(GameObject* canvas) {
  GameObject* loading = Panel(canvas, "Loading");
  loading->AddComponent<Image>()->setColor(style::kInk);
  Label(loading, "Text", "Loading...", {{0.5f, 0.5f}, {500, 50}, {0, 40}})->setColor(style::kTextDim);
  Text* name = Label(loading, "Level Name", "", {{0.5f, 0.5f}, {600, 80}, {0, -30}});
  name->setFontSize(style::kTitle);
  ShowsLevelName(name);
  ShowsStoredLevelThumbnail(loading, {{0.5f, 0.5f}, {360, 200}, {0, -170}});
  loading->SetActive(false);
  return loading;
}

// A hard hit shakes the chase camera; every vehicle reports its own collisions.
void ShakeOnHits(GameManager* manager) {
  ChaseCamera* chase = manager->chaseCamera.get();
  if (!chase) return;
  auto* shake = chase->gameObject()->AddComponent<CameraShake>();
  for (const Ref<GameObject>& vehicle : manager->Vehicles) {
    GameObject* o = vehicle.get();
    if (!o) continue;
    auto* hits = o->AddComponent<HitShake>();
    hits->cameraShake = shake;
    hits->gameManager = manager;
  }
}

}  // namespace

GameObject* BuildHud(GameManager* manager, GameEconomy* economy) {
  // Above the levels' own canvases (hints, the progress bar), so a result panel
  // covers them.
  GameObject* canvas = Canvas("Canvas", 5);
  GameObject* hud = Panel(canvas, "HUD");
  auto* gauges = hud->AddComponent<HudGauges>();
  gauges->manager = manager;
  BuildTopBar(hud, manager, economy, gauges);
  BuildGoalPointer(hud);

  GameObject* map = BuildMinimap(hud, manager);
  map->SetActive(false);
  manager->MiniMap = map;
  manager->minimapCanves = map;
  gauges->speedometer = BuildSpeedometer(hud, gauges);

  GameObject* controls = Panel(canvas, "Vehicle Controls");
  BuildControlSchemes(controls, manager);
  controls->SetActive(false);
  manager->vehicleControls = controls;
  gauges->walkPad = BuildWalkPad(canvas);

  // A red flash over the HUD on a hit, under the panels.
  GameObject* flash = Panel(canvas, "Hit Flash");
  auto* flashImage = flash->AddComponent<Image>();
  flashImage->setColor(style::kBad.WithAlpha(0));
  flashImage->setRaycastTarget(false);
  auto* feel = hud->AddComponent<DrivingFeel>();
  feel->manager = manager;
  if (!DisplaySoundPage::ReduceMotion()) feel->flash = flashImage;  // no red flash for reduced motion
  GameObject* sounds = GameObject::Create("Driving Sounds", canvas);
  feel->engine = LoopedSound(sounds, "Engine", SharedSound(GeneratedSound::EngineHum), 0.35f);
  feel->engine->group = AudioDevice::Group::Engine;  // the player's engine volume, apart from the effects
  feel->skid = LoopedSound(sounds, "Skid", SharedSound(GeneratedSound::TyreSkid), 0.3f);
  feel->crash = LoopedSound(sounds, "Crash", SharedSound(GeneratedSound::CrashThud), 0.8f);
  feel->crash->loop = false;
  feel->tracks = GameObject::Create("Tyre Tracks")->AddComponent<TyreTracks>();
  if (!DisplaySoundPage::ReduceMotion()) ShakeOnHits(manager);

  BuildStartCard(canvas, manager);
  manager->PauseDialogue = BuildPausePanel(canvas, manager);
  manager->LevelCompleteDialogue = BuildLevelCompletePanel(canvas, manager, economy);
  manager->LevelFailDialogue = BuildLevelFailPanel(canvas, manager, economy);
  // Covers the screen while the next scene loads, over everything.
  manager->Loading = BuildLoading(canvas);
  return canvas;
}

}  // namespace kl::content
