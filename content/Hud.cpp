/*
 * Builds the in-level screen and keeps it in step with play. BuildHud makes the canvas in drawing
 * order and hands the texts, panels and controls to the GameManager and GameEconomy. Small
 * components then read the manager each frame: they move the gauges, play the driving sounds, lay
 * tyre marks and draw the minimap. The walking pad goes the other way and writes axes into the
 * input state. Whether the vehicle controls are active tells the gauges and sounds if the player
 * is driving.
 */
#include "content/Hud.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "content/ControlSchemes.h"
#include "content/LevelThumbnail.h"
#include "content/ResultPanels.h"
#include "content/Ui.h"
#include "game/frontend/Dialogue.h"
#include "game/frontend/dialogues/InstructionDialogue.h"
#include "game/frontend/widgets/PanelFade.h"
#include "game/level/GameLevel.h"
#include "game/level/GameManager.h"
#include "game/level/Task.h"
#include "game/level/cameras/CameraShake.h"
#include "game/level/cameras/HitShake.h"
#include "game/progress/GameEconomy.h"
#include "platform/audio/GeneratedSound.h"
#include "platform/audio/SoundClip.h"
#include "platform/audio/SoundSource.h"
#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/input/InputState.h"
#include "platform/minimap/MapRoads.h"
#include "platform/minimap/Minimap.h"
#include "platform/minimap/MinimapIcon.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/RectTransform.h"
#include "platform/vehicle/ChaseCamera.h"

namespace kl::content {
namespace {

namespace style = ui::style;

constexpr float kMapSize = 200;        // reference pixels across the round map
constexpr float kMaxDialKmh = 160;     // the speedometer's full sweep
constexpr float kDialSweep = 240;      // degrees from 0 to kMaxDialKmh
constexpr float kLowHealth = 0.34f;    // below this share the bar turns red
// Names the pad as an input source. The arrows set their axes under it and HudGauges clears them
// under it, so both must use this one name.
constexpr std::string_view kWalkPad = "walk pad";

// Accepts a null manager and gives null when there is no level or it has no GameLevel, so callers
// need just one test.
GameLevel* LevelOf(const GameManager* manager) {
  GameObject* level = manager ? manager->level.get() : nullptr;
  return level ? level->GetComponent<GameLevel>() : nullptr;
}

// The level counts as over while either result panel is open. A panel not yet assigned counts as
// closed; the manager itself must not be null.
bool LevelEnded(const GameManager* m) {
  auto open = [](const Ref<GameObject>& panel) { return panel && panel->activeSelf(); };
  return open(m->LevelCompleteDialogue) || open(m->LevelFailDialogue);
}

RectTransform* RectOf(GameObject* o) { return o->GetComponent<RectTransform>(); }

// A dark rounded chip on the road: the ground of every HUD figure.
GameObject* Chip(GameObject* parent, const std::string& name, Place place) {
  GameObject* chip = Panel(parent, name, place);
  auto* back = chip->AddComponent<Image>(std::string(style::kRound));
  back->setColor(style::kHudBack);
  // The chip is only a background and must not take presses meant for what lies beneath it.
  back->setRaycastTarget(false);
  return chip;
}

// The health bar's fill, the speedometer and the walking pad follow the level.
class HudGauges : public Component {
 public:
  Ref<GameManager> manager;
  Ref<Image> healthFill;
  Ref<GameObject> needle;
  Ref<Text> speedText;
  Ref<GameObject> walkPad;
  Ref<GameObject> speedometer;

  void Update() override {
    GameManager* m = manager.get();
    if (!m) return;
    // The back key pauses a level in play; once paused, the pause panel takes it.
    if (Input::GetKeyDown("escape") && !m->gamePause && !LevelEnded(m)) m->Pause();
    if (Image* fill = healthFill.get()) {
      const GameLevel* level = LevelOf(m);
      // With no level, or a total of zero, the divisor becomes 1 so the share stays defined.
      // Health 1 of 3 gives 0.33, just under kLowHealth, so the bar turns red.
      const float most = level && level->playerHealth > 0 ? static_cast<float>(level->playerHealth) : 1;
      const float share = std::clamp(static_cast<float>(m->health) / most, 0.0f, 1.0f);
      fill->setFillAmount(share);
      fill->setColor(share < kLowHealth ? style::kBad : style::kGood);
    }
    const bool driving = m->vehicleControls && m->vehicleControls->activeSelf();
    const bool ended = LevelEnded(m);
    if (GameObject* pad = walkPad.get()) {
      // The pad shows whenever the player is not driving, unless the level is paused or over.
      const bool show = !driving && !ended && !m->gamePause;
      if (pad->activeSelf() != show) {
        pad->SetActive(show);
        // A finger may still be on an arrow when the pad goes. Clearing the source keeps that axis
        // from staying set and walking the player on.
        if (!show) InputState::Main().ClearAnalogSource(kWalkPad);
      }
    }
    // Unlike the pad, the dial stays up during a pause; it goes when the driving or the level
    // ends.
    if (GameObject* dial = speedometer.get(); dial && dial->activeSelf() != (driving && !ended)) dial->SetActive(driving && !ended);
    const float kmh = m->vehiclePhysics ? std::abs(m->vehiclePhysics->speedKmh()) : 0;
    if (GameObject* n = needle.get()) {
      const float t = std::clamp(kmh / kMaxDialKmh, 0.0f, 1.0f);
      // Standstill is +120 degrees, 80 km/h is 0 (straight up), and 160 km/h or more is -120. The
      // needle stops there, but the figure below goes on counting.
      n->transform().setLocalEulerAngles({0, 0, kDialSweep * 0.5f - kDialSweep * t});
    }
    if (Text* label = speedText.get()) label->setText(std::to_string(static_cast<int>(std::lround(kmh))));
  }
};

// A squeal of tyres: noise through a resonance that wanders, looped while skidding.
std::shared_ptr<const SoundClip> SkidClip() {
  // Generated on first use and shared after that; the fixed seed makes the same squeal every run.
  static const std::shared_ptr<const SoundClip> clip = [] {
    constexpr int kRate = kGeneratedSampleRate;
    std::vector<std::int16_t> samples(static_cast<size_t>(kRate / 2));
    // The seed must not be zero: the shifts and exclusive-ors below would then yield zero for
    // ever.
    uint32_t noise = 0x2545f491u;
    double low = 0, band = 0;
    for (size_t i = 0; i < samples.size(); ++i) {
      noise ^= noise << 13;
      noise ^= noise >> 17;
      noise ^= noise << 5;
      const double white = static_cast<double>(noise) / 4294967295.0 * 2 - 1;
      const double t = static_cast<double>(i) / kRate;
      // The filter's tuning for this sample. Its centre swings between 1450 and 1950 Hz three
      // times a second, which keeps the squeal from sounding like a steady whistle.
      const double f = 2 * std::sin(3.14159 * (1700 + 250 * std::sin(6.283 * 3 * t)) / kRate);
      // Both values carry over from one sample to the next, and `band` uses the `low` just
      // updated. Swapping these two lines changes the filter.
      low += f * band;
      band += f * (white - low - 0.08 * band);  // a narrow band-pass: the squeal
      // Limited to stay inside 16 bits, since a resonance can swing far above its input.
      samples[i] = static_cast<std::int16_t>(std::clamp(band * 2600, -32000.0, 32000.0));
    }
    return std::make_shared<const SoundClip>("Skid", std::move(samples), kRate);
  }();
  return clip;
}

// Marks the tyres leave on the road while they skid, and smoke from the rear wheels in
// a hard turn: flat dark strips laid wheel by wheel, grey puffs that rise, grow and
// fade. Both are pools reused oldest first, so a long drift costs nothing more.
class TyreTracks : public Component {
 public:
  // Two wheels share these strips, so at 0.35 m or more each they cover at least 28 m of skid
  // before the oldest is moved.
  static constexpr size_t kMarks = 160;
  static constexpr size_t kPuffs = 24;
  static constexpr float kMarkStep = 0.35f;  // metres of travel per strip
  static constexpr float kPuffSeconds = 0.8f;

  // Meant to be called each frame of a skid, with Lift once it ends. The first call after Lift
  // just notes where each wheel is, so no strip is drawn from the end of one skid to the start of
  // the next.
  void Lay(const VehicleController& car, bool smoke) {
    for (int w = 2; w < VehicleController::kWheels; ++w) {  // the rear pair
      // Down from the wheel's centre to 3 cm above the tyre's lowest point.
      const Vec3 at = car.wheelPosition(w) - Vec3{0, car.tuning.wheelRadius - 0.03f, 0};
      Vec3& last = last_[static_cast<size_t>(w - 2)];
      const bool started = started_[static_cast<size_t>(w - 2)];
      started_[static_cast<size_t>(w - 2)] = true;
      if (!started) {
        last = at;
        continue;
      }
      const Vec3 d = at - last;
      const float length = std::sqrt(d.x * d.x + d.z * d.z);
      // `last` stays put on a short step, so slow movement adds up until it is worth a strip. At
      // 60 km/h and 60 frames a second a wheel moves 0.28 m a frame, so a strip is laid every
      // second frame, 0.56 m long.
      if (length < kMarkStep) continue;
      MeshRenderer* mark = Next(marks_, nextMark_, kMarks, "Skid Mark");
      mark->transform().setPosition((at + last) * 0.5f);
      // Height is dropped so the strip lies flat. The length test above guarantees a direction to
      // look in.
      mark->transform().setRotation(Quat::LookRotation({d.x, 0, d.z}));
      // The extra 5 cm overlaps neighbouring strips and hides the gaps where the path bends.
      mark->size = {0.28f, 0.02f, length + 0.05f};
      mark->color = {0.05f, 0.05f, 0.06f, 0.75f};
      mark->gameObject()->SetActive(true);
      last = at;
      // The counter runs over both wheels together and moves on just while smoke is wanted, giving
      // one puff for every fifth strip.
      if (smoke && ++puffEvery_ % 5 == 0) {
        MeshRenderer* puff = Next(puffs_, nextPuff_, kPuffs, "Smoke");
        puff->shape = MeshShape::Sphere;
        puff->transform().setPosition(at + Vec3{0, 0.3f, 0});
        puff->gameObject()->SetActive(true);
        // A reused puff starts its life again here; otherwise its old age would end it on the next
        // update.
        ages_[puff] = 0;
      }
    }
  }
  void Lift() { started_ = {false, false}; }

  void Update() override {
    // Spent puffs stay in the map, switched off, and are skipped until Lay brings them back.
    // Halfway through its 0.8 seconds a puff is 0.85 across with an opacity of 0.15.
    for (auto& [puff, age] : ages_) {
      if (!puff->gameObject()->activeSelf()) continue;
      age += Time::deltaTime();
      const float t = age / kPuffSeconds;
      if (t >= 1) {
        puff->gameObject()->SetActive(false);
        continue;
      }
      puff->transform().setPosition(puff->transform().position() + Vec3{0, 1.2f * Time::deltaTime(), 0});
      const float size = 0.4f + 0.9f * t;
      puff->size = {size, size, size};
      puff->color = {0.85f, 0.85f, 0.85f, 0.3f * (1 - t)};
    }
  }

 private:
  // Adds objects until the pool is full, then hands them out in turn. `next` stays at 0 while the
  // pool grows, so the first one reused is also the oldest. A reused piece may still be showing,
  // so the caller must set its place and look afresh.
  MeshRenderer* Next(std::vector<Ref<MeshRenderer>>& pool, size_t& next, size_t most, const char* name) {
    if (pool.size() < most) {
      GameObject* o = GameObject::Create(name, gameObject());
      auto* r = o->AddComponent<MeshRenderer>();
      r->castsShadow = false;
      pool.emplace_back(r);
      return r;
    }
    MeshRenderer* r = pool[next].get();
    next = (next + 1) % most;
    return r;
  }

  std::vector<Ref<MeshRenderer>> marks_, puffs_;
  // Keyed by the pool's own puffs, which this class switches off but never destroys, so the plain
  // pointers hold.
  std::map<MeshRenderer*, float> ages_;
  size_t nextMark_ = 0, nextPuff_ = 0;
  int puffEvery_ = 0;
  std::array<Vec3, 2> last_{};
  std::array<bool, 2> started_{false, false};
};

// What the driving sounds like and how a hit feels: the engine's hum rises with the
// speed, tyres squeal in hard turns and stops, a crash thuds and flashes the screen red.
class DrivingFeel : public Component {
 public:
  static constexpr float kSkidSpeed = 35;     // km/h below which nothing squeals
  static constexpr float kSkidSteer = 0.75f;  // share of full lock that squeals
  static constexpr float kFlashSeconds = 0.3f;

  Ref<GameManager> manager;
  Ref<SoundSource> engine;
  Ref<SoundSource> skid;
  Ref<SoundSource> crash;
  Ref<Image> flash;
  Ref<TyreTracks> tracks;

  void Update() override {
    GameManager* m = manager.get();
    if (!m) return;
    const VehicleController* car = m->vehiclePhysics.get();
    // A pause, a result panel or stopped time all count as not driving, which silences the engine
    // and the squeal through Loop.
    const bool driving = car && m->vehicleControls && m->vehicleControls->activeSelf() && !m->gamePause &&
                         !LevelEnded(m) && Time::timeScale() > 0;
    const float kmh = car ? std::abs(car->speedKmh()) : 0;
    // The pitch climbs from 0.7 at rest to 2.0 at 160 km/h and stays there; 80 km/h gives 1.35.
    Loop(engine.get(), driving, 0.7f + std::min(kmh, 160.0f) / 160.0f * 1.3f);
    bool skidding = false;
    if (driving && kmh > kSkidSpeed) {
      // Braking hard while going forward, or the wheel near full lock.
      const bool braking = Input::GetAxis("Vertical") < -0.5f && car->speedKmh() > kSkidSpeed;
      skidding = std::abs(car->steering()) > kSkidSteer || braking;
    }
    Loop(skid.get(), skidding, 1);
    if (TyreTracks* t = tracks.get()) {
      // Hard braking leaves marks alone; smoke needs the wheel near full lock.
      if (skidding && car) t->Lay(*car, std::abs(car->steering()) > kSkidSteer);
      else t->Lift();
    }

    // A fall in health since the last frame is taken as a hit. The value is stored afterwards
    // whatever happened, so each loss sounds once and a gain never does.
    if (m->health < lastHealth_ && !LevelEnded(m)) {
      if (SoundSource* c = crash.get()) c->Play();
      flashLeft_ = kFlashSeconds;
    }
    lastHealth_ = m->health;
    if (Image* f = flash.get()) {
      // Fades in real time, so the red also clears while the game's time is slowed or stopped.
      flashLeft_ = std::max(0.0f, flashLeft_ - Time::unscaledDeltaTime());
      f->setColor(style::kBad.WithAlpha(0.35f * flashLeft_ / kFlashSeconds));
    }
  }
  void Start() override {
    if (GameManager* m = manager.get()) lastHealth_ = m->health;
  }

 private:
  // Called every frame, so it starts and stops the source just when the state changes and
  // otherwise adjusts the pitch. A missing source is ignored.
  static void Loop(SoundSource* s, bool on, float pitch) {
    if (!s) return;
    if (on && !s->isPlaying()) s->Play();
    if (!on && s->isPlaying()) s->Stop();
    if (on) s->setPitch(pitch);
  }
  int lastHealth_ = 0;
  float flashLeft_ = 0;
};

SoundSource* LoopedSound(GameObject* parent, const std::string& name, std::shared_ptr<const SoundClip> clip, float volume) {
  auto* sound = GameObject::Create(name, parent)->AddComponent<SoundSource>();
  sound->setClip(std::move(clip));
  sound->loop = true;
  sound->volume = volume;
  return sound;
}

// Draws the minimap's state: the level's roads, the vehicle at the centre and an icon
// for every mark; goals beyond the rim sit on the rim, pointing the way.
class MinimapView : public Component {
 public:
  Ref<GameManager> manager;
  Ref<GameObject> roadLayer;
  Ref<GameObject> markLayer;
  Ref<GameObject> player;

  void LateUpdate() override {
    Minimap* map = Minimap::Instance();
    GameObject* roadsParent = roadLayer.get();
    GameObject* marksParent = markLayer.get();
    if (!map || !roadsParent || !marksParent) return;
    // Pixels per map unit: a view radius of 50 on the 200-pixel map gives 2.
    const float k = kMapSize * 0.5f / map->viewRadius;
    CollectRoads();

    // Counts the pieces used this frame. They are taken from the front of the pool, and Hide
    // switches off the rest, so nothing is created or destroyed once the pool is large enough.
    size_t used = 0;
    for (const Road& road : roads_) {
      Vec2 a = map->ToMap(road.from), b = map->ToMap(road.to);
      if (!Clip(a, b, map->viewRadius)) continue;
      GameObject* o = Pooled(roadsParent, roadPool_, used++, "Road", style::kRound, {0.55f, 0.6f, 0.7f, 0.95f});
      const Vec2 mid = (a + b) * 0.5f, d = b - a;
      const float length = std::sqrt(d.x * d.x + d.y * d.y);
      RectTransform* rect = RectOf(o);
      // Map y points up and interface y points down, hence the sign; the marks below do the same.
      rect->anchoredPosition = {mid.x * k, -mid.y * k};
      // Never thinner than 3 pixels. Adding the width to the length pushes each end out by half a
      // width, so roads that meet at a corner leave no notch. With k at 2 and a zoom of 2, a road
      // 8 wide and 30 map units long becomes 8 by 68 pixels.
      rect->sizeDelta = {std::max(3.0f, road.width / map->zoom * k), length * k + road.width / map->zoom * k};
      o->transform().setLocalEulerAngles({0, 0, std::atan2(-d.x, d.y) * kRad2Deg});
    }
    Hide(roadPool_, used);

    map->Marks(marks_);
    used = 0;
    for (const MinimapMark& mark : marks_) {
      const bool goal = mark.icon != MinimapIcon::kTraffic;
      // Traffic out of view is left out, while goals carry on and are pulled in to the rim below.
      if (!goal && !mark.inView) continue;
      Vec2 at = mark.offset;
      const float r = std::sqrt(at.x * at.x + at.y * at.y);
      const float rim = map->viewRadius * 0.9f;
      // With a view radius of 50 the rim is at 45, so a goal at (60, 80), 100 away, is drawn at
      // (27, 36): same direction, shorter distance.
      if (r > rim) at = at * (rim / r);
      const std::string icon = mark.icon == MinimapIcon::kObjective ? "flag"
                               : mark.icon == MinimapIcon::kHandOver ? "walk"
                                                                     : "circle";
      const Color color = mark.icon == MinimapIcon::kTraffic ? style::kBad
                          : mark.icon == MinimapIcon::kHandOver ? style::kWarn
                                                                : style::kPrimary;
      GameObject* o = Pooled(marksParent, markPool_, used++, "Mark", "", color);
      // A pooled piece may have stood for another kind of mark last frame, so its name, sprite,
      // colour and size are all set again.
      o->setName("Mark " + std::string(mark.icon));
      auto* image = o->GetComponent<Image>();
      image->setSprite(icon == "circle" ? std::string(style::kCircle) : std::string(style::kIconPrefix) + icon);
      image->setColor(color);
      RectTransform* rect = RectOf(o);
      rect->anchoredPosition = {at.x * k, -at.y * k};
      rect->sizeDelta = goal ? Vec2{26, 26} : Vec2{10, 10};
    }
    Hide(markPool_, used);

    if (GameObject* arrow = player.get()) {
      // When the map turns with the vehicle the arrow always points up; otherwise the arrow itself
      // takes the heading.
      const float up = map->rotateWithTarget ? 0 : map->targetHeading();
      arrow->transform().setLocalEulerAngles({0, 0, -up});
    }
  }

 private:
  struct Road {
    Vec3 from, to;
    float width;
  };

  // Reads the roads once per level and keeps them until the manager's level changes, so roads
  // added to the same level later are not picked up.
  void CollectRoads() {
    GameObject* level = manager ? manager->level.get() : nullptr;
    if (level == roadsOf_.get()) return;
    roadsOf_ = level;
    roads_.clear();
    if (!level) return;
    // A level that carries its own MapRoads is drawn from that alone. Otherwise its direct
    // children tagged "Road" are used.
    if (auto* map = level->GetComponent<MapRoads>()) {
      for (const MapRoads::Segment& s : map->segments) roads_.push_back({s.from, s.to, s.width});
      return;
    }
    for (size_t i = 0; i < level->childCount(); ++i) {
      GameObject* o = level->GetChild(i);
      if (!o->CompareTag("Road")) continue;
      auto* box = o->GetComponent<BoxCollider>();
      if (!box) continue;
      // The box's z size is the road's length and its x size the width: a box 6 wide and 40 long
      // becomes a centre line reaching 20 each way from the object.
      const Vec3 half = o->transform().forward() * (box->size().z * 0.5f);
      const Vec3 c = o->transform().position();
      roads_.push_back({c - half, c + half, box->size().x});
    }
  }

  // Cuts the segment a-b to the circle of radius r about the centre; false when no
  // part of it lies inside.
  static bool Clip(Vec2& a, Vec2& b, float r) {
    const Vec2 d = b - a;
    const float qa = d.x * d.x + d.y * d.y;
    const float qb = 2 * (a.x * d.x + a.y * d.y);
    const float qc = a.x * a.x + a.y * a.y - r * r;
    // Both ends are the same point; dividing by qa below would fail, so it is just kept if inside.
    if (qa <= 0) return qc <= 0;
    const float disc = qb * qb - 4 * qa * qc;
    if (disc <= 0) return false;
    const float s = std::sqrt(disc);
    const float t0 = std::max(0.0f, (-qb - s) / (2 * qa)), t1 = std::min(1.0f, (-qb + s) / (2 * qa));
    // The line crosses the circle, but outside the stretch between a and b.
    if (t0 >= t1) return false;
    // The old start is saved because `a` is overwritten before b is worked out from it.
    const Vec2 a0 = a;
    a = a0 + d * t0;
    b = a0 + d * t1;
    return true;
  }

  // Gives the piece at `index`, growing the pool to reach it and switching the piece on. The name,
  // sprite and colour apply just when a piece is created, so callers whose pieces differ must set
  // them again.
  static GameObject* Pooled(GameObject* parent, std::vector<Ref<GameObject>>& pool, size_t index,
                            const std::string& name, std::string_view sprite, Color color) {
    while (pool.size() <= index) {
      GameObject* o = Panel(parent, name, {{0.5f, 0.5f}, {10, 10}, {}});
      auto* image = o->AddComponent<Image>(std::string(sprite));
      image->setColor(color);
      image->setRaycastTarget(false);
      pool.emplace_back(o);
    }
    GameObject* o = pool[index].get();
    if (!o->activeSelf()) o->SetActive(true);
    return o;
  }

  static void Hide(std::vector<Ref<GameObject>>& pool, size_t from) {
    for (size_t i = from; i < pool.size(); ++i)
      if (GameObject* o = pool[i].get(); o && o->activeSelf()) o->SetActive(false);
  }

  Ref<GameObject> roadsOf_;
  std::vector<Road> roads_;
  std::vector<MinimapMark> marks_;
  std::vector<Ref<GameObject>> roadPool_, markPool_;
};

// An arrow under the timer turned towards the next goal (the first active goal on the
// map whose task is not done: a checkpoint, the parking bay, the hand-over, the hose,
// the finish), with its distance.
class GoalPointer : public Component {
 public:
  Ref<GameObject> arrow;
  Ref<Text> distance;
  Ref<GameObject> root;

  void LateUpdate() override {
    Minimap* map = Minimap::Instance();
    GameObject* target = map ? map->target() : nullptr;
    GameObject* goal = target ? NextGoal(*map) : nullptr;
    // Shown and hidden from here, before the early return, so the chip goes as soon as no goal is
    // left.
    if (GameObject* r = root.get(); r && r->activeSelf() != (goal != nullptr)) r->SetActive(goal != nullptr);
    if (!goal) return;
    const Vec3 d = goal->transform().position() - target->transform().position();
    // Bearings start at +Z and grow towards +X. A goal due +X of a vehicle heading 30 degrees is
    // at 60. Positive interface angles lean left, so the arrow is turned by -60.
    const float bearing = std::atan2(d.x, d.z) * kRad2Deg - map->targetHeading();
    if (GameObject* a = arrow.get()) a->transform().setLocalEulerAngles({0, 0, -bearing});
    if (Text* t = distance.get())
      t->setText(std::to_string(static_cast<int>(std::lround(std::sqrt(d.x * d.x + d.z * d.z)))) + " m");
  }

  // The map's own item order decides which goal is next, not distance. An item without a Task has
  // nothing to complete and counts for as long as it is active.
  static GameObject* NextGoal(const Minimap& map) {
    for (MinimapItem* item : map.items()) {
      if (item->icon == MinimapIcon::kTraffic) continue;
      GameObject* o = item->gameObject();
      if (!o->activeInHierarchy()) continue;
      if (const Task* task = o->GetComponent<Task>(); task && task->isComplete) continue;
      return o;
    }
    return nullptr;
  }
};

// The level's instruction, written when the panel holding it opens (the pause panel).
class LevelInstructionText : public Component {
 public:
  Ref<GameManager> manager;
  Ref<Text> label;
  void OnEnable() override {
    if (const GameLevel* level = LevelOf(manager.get()))
      if (Text* t = label.get()) t->setText(level->instruction);
  }
};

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
  // The picture is cut off by the fill amount rather than squeezed, so its rounded left end keeps
  // its shape. HudGauges sets the amount.
  fill->setFillMethod(Image::FillMethod::Horizontal);
  gauges->healthFill = fill;
  // Here and below, the manager and economy get the labels to write their figures into; the texts
  // given are just placeholders.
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

  // Tasks, top right beside the pause button.
  Chip(hud, "Tasks Chip", {topRight, {170, 52}, {-185, 46}});
  Icon(hud, "Tasks Icon", "flag", {topRight, {30, 30}, {-242, 46}}, style::kPrimary);
  manager->completedTasksText = Label(hud, "Tasks Done", "0", {topRight, {40, 40}, {-192, 46}});
  Label(hud, "Tasks Slash", "/", {topRight, {16, 40}, {-166, 46}})->setColor(style::kTextDim);
  manager->totalTasksText = Label(hud, "Total Tasks", "0", {topRight, {40, 40}, {-140, 46}});
  Label(hud, "Tasks Caption", "Tasks", {topRight, {120, 20}, {-185, 84}})->setFontSize(style::kCaption);

  // Low enough to stay clear of a banner at the top, on wide phone screens too.
  Button* pause = MakeButton(hud, "Pause Button", "", [manager] { manager->Pause(); }, {{0.95f, 0.16f}, {64, 56}, {}});
  Icon(pause->gameObject(), "Icon", "pause", {{0.5f, 0.5f}, {30, 30}, {}});
}

void BuildGoalPointer(GameObject* hud) {
  // 86 is the chip's top edge and 22 half its height. The time chip ends at 76, leaving a gap of
  // 10.
  GameObject* root = Chip(hud, "Goal Pointer", {{0.5f, 0}, {150, 44}, {0, 86 + 22}});
  // On the HUD, not the chip: the chip is off while there is no goal and must still
  // come back when one appears.
  auto* pointer = hud->AddComponent<GoalPointer>();
  pointer->root = root;
  pointer->arrow = Icon(root, "Arrow", "pointer", {{0, 0.5f}, {32, 32}, {26, 0}}, style::kPrimary)->gameObject();
  pointer->distance = Label(root, "Distance", "", {{0, 0.5f}, {90, 40}, {96, 0}});
}

GameObject* BuildMinimap(GameObject* hud, GameManager* manager) {
  // Placed by its centre, so half the map's size is added to each margin: 24 from the right edge
  // and 132 from the top.
  GameObject* map = Panel(hud, "MiniMap", {{1, 0}, {kMapSize, kMapSize}, {-24 - kMapSize * 0.5f, 132 + kMapSize * 0.5f}});
  GameObject* rim = Panel(map, "Rim", {{0.5f, 0.5f}, {kMapSize + 8, kMapSize + 8}, {}});
  rim->AddComponent<Image>(std::string(style::kCircle))->setColor(style::kSurface);
  GameObject* back = Panel(map, "Ground", {{0.5f, 0.5f}, {kMapSize, kMapSize}, {}});
  back->AddComponent<Image>(std::string(style::kCircle))->setColor({0.2f, 0.36f, 0.22f, 0.92f});
  auto* view = map->AddComponent<MinimapView>();
  view->manager = manager;
  // Roads and marks have a layer each because their pieces are created as needed. In one layer, a
  // road added later would cover earlier marks.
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
    // Nine ticks across the sweep are 20 km/h apart, from +120 degrees to -120, matching the
    // needle's formula. The first lies at about (-47, 27), down and to the left; red starts at 120
    // km/h.
    const float degrees = kDialSweep * 0.5f - kDialSweep * static_cast<float>(i) / 8;
    const float a = degrees * kDeg2Rad;
    GameObject* tick = Panel(dial, "Tick " + std::to_string(i), {{0.5f, 0.5f}, {4, 12}, {-std::sin(a) * 54, -std::cos(a) * 54}});
    tick->transform().setLocalEulerAngles({0, 0, degrees});
    tick->AddComponent<Image>()->setColor(i >= 6 ? style::kBad : style::kTextDim);
  }
  GameObject* needle = Panel(dial, "Needle", {{0.5f, 0.5f}, {6, 56}, {}});
  // The pivot is the needle's lower end, which puts its foot at the dial's centre and makes it
  // swing from there. The hub is added afterwards to cover the foot.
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
    // Copied out of the table because the listeners run long after this function and its local
    // array are gone.
    const std::string axis = a.axis;
    const float value = a.value;
    // Pressing sets the axis and releasing returns it to zero. The two axes are separate, so
    // holding up and right together walks diagonally.
    trigger->AddListener(EventTriggerType::PointerDown,
                         [axis, value](PointerEventData&) { InputState::Main().SetAnalogAxis(kWalkPad, axis, value); });
    trigger->AddListener(EventTriggerType::PointerUp,
                         [axis](PointerEventData&) { InputState::Main().SetAnalogAxis(kWalkPad, axis, 0); });
  }
  // Starts hidden; HudGauges brings it up when the player is on foot.
  pad->SetActive(false);
  return pad;
}

GameObject* BuildInstructionBox(GameObject* canvas, GameManager* manager) {
  GameObject* box = Panel(canvas, "Instruction", {{0.5f, 0}, {720, 96}, {0, 200}});
  Card(box, style::kSurface.WithAlpha(0.94f))->setRaycastTarget(false);
  box->AddComponent<PanelFade>();
  Icon(box, "Icon", "flag", {{0, 0.5f}, {40, 40}, {44, 0}}, style::kPrimary);
  Text* text = Label(box, "Text", "", {{0.5f, 0.5f}, {620, 80}, {34, 0}});
  text->setFontSize(style::kBody - 3);  // a whole sentence on one line
  // Sits on the canvas rather than the box, which is switched off at first, so it does not go
  // inactive along with the box it controls.
  auto* dialogue = canvas->AddComponent<InstructionDialogue>();
  dialogue->gameManager = manager;
  dialogue->dialogeBox = box;
  dialogue->instructionText = text;
  box->SetActive(false);
  return box;
}

GameObject* BuildPausePanel(GameObject* canvas, GameManager* manager) {
  GameObject* pause = Panel(canvas, "Pause Panel", {{0.5f, 0.5f}, {560, 440}, {}});
  Card(pause);
  pause->AddComponent<PanelFade>();
  // The back key resumes from here. HudGauges pauses just when the game is not paused yet, so the
  // two share the key.
  MakeModal(pause, [manager] { manager->Resume(); });
  Label(pause, "Title", "Paused", {{0.5f, 0}, {400, 60}, {0, 48}})->setFontSize(style::kTitle);
  Text* goal = Label(pause, "Instruction", "", {{0.5f, 0}, {480, 70}, {0, 116}});
  goal->setFontSize(style::kCaption);
  goal->setColor(style::kTextDim);
  // Must be on the panel itself: opening the panel enables it, and that is what rewrites the text
  // for the current level.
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
  // Read once while building, so the chase camera and the vehicle list must already be set on the
  // manager. Without a chase camera no vehicle gets a HitShake.
  ChaseCamera* chase = manager->chaseCamera.get();
  if (!chase) return;
  // One shake on the camera serves every vehicle.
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

// Both arguments are used without a null test. The order of creation is the drawing order: HUD,
// controls, walking pad, flash, instruction, panels and finally the loading cover.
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
  // Both manager fields refer to this same object, so switching either one affects the same map.
  manager->MiniMap = map;
  manager->minimapCanves = map;
  gauges->speedometer = BuildSpeedometer(hud, gauges);

  GameObject* controls = Panel(canvas, "Vehicle Controls");
  BuildControlSchemes(controls, manager);
  // Off until the player drives. Gauges and sounds read this object's active state as "driving",
  // so hiding it for another reason also stops the engine hum and brings up the walking pad.
  controls->SetActive(false);
  manager->vehicleControls = controls;
  gauges->walkPad = BuildWalkPad(canvas);

  // A red flash over the HUD on a hit, under the panels.
  GameObject* flash = Panel(canvas, "Hit Flash");
  auto* flashImage = flash->AddComponent<Image>();
  flashImage->setColor(style::kBad.WithAlpha(0));
  // The flash covers the whole screen even while fully transparent, so it must let presses through
  // to the controls beneath.
  flashImage->setRaycastTarget(false);
  auto* feel = hud->AddComponent<DrivingFeel>();
  feel->manager = manager;
  feel->flash = flashImage;
  GameObject* sounds = GameObject::Create("Driving Sounds", canvas);
  feel->engine = LoopedSound(sounds, "Engine", SharedSound(GeneratedSound::EngineHum), 0.35f);
  feel->skid = LoopedSound(sounds, "Skid", SkidClip(), 0.3f);
  feel->crash = LoopedSound(sounds, "Crash", SharedSound(GeneratedSound::CrashThud), 0.8f);
  // LoopedSound sets looping for all three; a crash should be heard once.
  feel->crash->loop = false;
  // Created outside the canvas because the marks and smoke are placed in the world, not on the
  // screen.
  feel->tracks = GameObject::Create("Tyre Tracks")->AddComponent<TyreTracks>();
  ShakeOnHits(manager);

  BuildInstructionBox(canvas, manager);
  manager->PauseDialogue = BuildPausePanel(canvas, manager);
  manager->LevelCompleteDialogue = BuildLevelCompletePanel(canvas, manager, economy);
  manager->LevelFailDialogue = BuildLevelFailPanel(canvas, manager, economy);
  // Covers the screen while the next scene loads, over everything.
  manager->Loading = BuildLoading(canvas);
  return canvas;
}

}  // namespace kl::content
