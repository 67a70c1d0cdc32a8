/*
 * Holds the input picture for one frame. Presses, releases, touches and text wait in pending_
 * until BeginFrame, which clears the old edges, runs the queue through Apply, updates the latched
 * pedals and then moves the smoothed keyboard axes; the pedals need this frame's edges, and the
 * axes need the pedals. Mouse position, analog values and overrides skip the queue and count at
 * once. Keys are tracked twice, by name for Key and by position for Action, and Axis and AxisRaw
 * combine the bound positions with the strongest analog source.
 */
#include "platform/input/InputState.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "platform/engine/Log.h"
#include "platform/engine/RunServices.h"

namespace kl {

namespace {

constexpr float kSensitivity = 3;  // units per second towards the keys' value
constexpr float kGravity = 3;      // units per second back to 0 when released

std::string Lower(std::string_view s) {
  std::string out(s);
  // The cast matters: tolower is undefined for negative values, which a plain char gives for UTF-8
  // bytes where char is signed.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

bool IsBuiltInAxis(std::string_view axis) { return axis == "Horizontal" || axis == "Vertical"; }

// Lands exactly on the target once it is within one step, so the value cannot overshoot and swing
// around it.
float MoveTowards(float value, float target, float step) {
  if (std::fabs(target - value) <= step) return target;
  return value + (target > value ? step : -step);
}

}  // namespace

InputState& InputState::Main() {
  static InputState state;
  return state;
}

// Assigning in place keeps references to this object valid. Bindings and control options return to
// their defaults too, so custom ones have to be set again afterwards.
void InputState::Reset() { *this = InputState(); }

void InputState::BeginFrame(float unscaledDeltaTime) {
  down_.clear();
  up_.clear();
  positionsDown_.clear();
  mouseDown_.clear();
  mouseUp_.clear();
  typed_.clear();
  // An ended or cancelled touch stays in the list for the frame in which it ended, so readers can
  // see that phase, and is removed here at the start of the next.
  std::erase_if(touches_, [](const Touch& t) {
    return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
  });
  for (Touch& t : touches_) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = {};
  }

  std::vector<Pending> batch;
  // The swap leaves pending_ empty, so events held over below go to the front of the next frame's
  // queue, ahead of whatever arrives later.
  batch.swap(pending_);
  std::set<std::string> pressedNow;
  std::set<int> mouseNow, touchedNow;
  // Once one event of a key, button or finger waits, the later ones of that same key,
  // button or finger wait behind it; other devices go on.
  std::set<std::string> keysWaiting;
  std::set<int> mouseWaiting, touchesWaiting;
  for (Pending& e : batch) {
    const bool key = e.kind == Kind::KeyDown || e.kind == Kind::KeyUp;
    const bool mouse = e.kind == Kind::MouseDown || e.kind == Kind::MouseUp;
    const bool touch = !key && !mouse && e.kind != Kind::Text;
    const bool waiting = (key && keysWaiting.count(e.where)) || (mouse && mouseWaiting.count(e.id)) ||
                         (touch && touchesWaiting.count(e.id));
    // A waiting event must not reach Apply, which would change state out of order. For press,
    // release, press of one key in a batch, the first press applies and the other two events wait;
    // next frame both apply, giving an up and a down edge together.
    if (waiting || !Apply(e, pressedNow, mouseNow, touchedNow)) {
      if (key) keysWaiting.insert(e.where);
      if (mouse) mouseWaiting.insert(e.id);
      if (touch) touchesWaiting.insert(e.id);
      // This comes last because the move empties e.where, which keysWaiting still needs above.
      pending_.push_back(std::move(e));
    }
  }

  if (options_.togglePedals) {
    const bool accelerate = ActionDown("Accelerate") || ActionDown("WalkForward");
    const bool brake = ActionDown("Brake") || ActionDown("WalkBack");
    // Each press flips its own latch and drops the other. If both go down in the same frame, the
    // brake step runs second and wins.
    if (accelerate) latchedAccelerate_ = !latchedAccelerate_, latchedBrake_ = false;
    if (brake) latchedBrake_ = !latchedBrake_, latchedAccelerate_ = false;
  }

  // A negative or NaN time step becomes 0, so the axes stand still rather than run backwards.
  const float dt = std::max(0.0f, unscaledDeltaTime);
  for (const char* axis : {"Horizontal", "Vertical"}) {
    float& value = smoothed_[axis];
    const float target = KeyboardRaw(axis);
    if (target != 0 && value != 0 && (target > 0) != (value > 0)) value = 0;  // snap on reversal
    const float rate = std::string_view(axis) == "Horizontal" ? options_.steerSensitivity : 1.0f;
    // At 0.1 s a frame the step is 0.3, so a held key gives 0.3, 0.6, 0.9, 1. The steering
    // sensitivity scales just the way out; the return to 0 keeps its fixed rate.
    value = MoveTowards(value, target, (target != 0 ? kSensitivity * rate : kGravity) * dt);
  }
}

void InputState::Queue(Pending event) { pending_.push_back(std::move(event)); }

// The three "now" sets record what went down in this batch. A release found there returns false
// and is held over, which is what makes a short tap last a frame.
bool InputState::Apply(const Pending& e, std::set<std::string>& pressedNow, std::set<int>& mouseNow,
                       std::set<int>& touchedNow) {
  switch (e.kind) {
    case Kind::KeyDown:
      // The down edge is set just when the name was not held yet, so a second press without a
      // release makes no new edge. The name is empty for pad buttons that stand for no key.
      if (!e.name.empty() && held_.insert(e.name).second) down_.insert(e.name);
      if (positions_.insert(e.where).second) positionsDown_.insert(e.where);
      pressedNow.insert(e.where);
      return true;
    case Kind::KeyUp:
      if (pressedNow.count(e.where)) return false;
      if (!e.name.empty() && held_.erase(e.name)) up_.insert(e.name);
      positions_.erase(e.where);
      return true;
    case Kind::MouseDown:
      if (mouseHeld_.insert(e.id).second) mouseDown_.insert(e.id);
      mouseNow.insert(e.id);
      return true;
    case Kind::MouseUp:
      if (mouseNow.count(e.id)) return false;
      if (mouseHeld_.erase(e.id)) mouseUp_.insert(e.id);
      return true;
    case Kind::TouchDown:
      // FindTouch skips finished touches, so a reused id gets a new entry and the list can briefly
      // hold the same id as Ended and as Began.
      if (Touch* t = FindTouch(e.id)) {
        // A finger id reused within one batch: the earlier touch has to end first.
        if (touchedNow.count(e.id)) return false;
        *t = Touch{e.id, e.position, {}, TouchPhase::Began};
      } else {
        touches_.push_back(Touch{e.id, e.position, {}, TouchPhase::Began});
      }
      touchedNow.insert(e.id);
      return true;
    case Kind::TouchMove:
      if (Touch* t = FindTouch(e.id)) {
        // Several moves in one frame add up: 100 to 110 to 125 leaves a delta of 25. A touch that
        // began this frame keeps the Began phase even if it also moved.
        t->deltaPosition = t->deltaPosition + (e.position - t->position);
        t->position = e.position;
        if (t->phase == TouchPhase::Stationary) t->phase = TouchPhase::Moved;
      }
      return true;
    case Kind::TouchUp:
    case Kind::TouchCancel:
      if (Touch* t = FindTouch(e.id)) {
        if (touchedNow.count(e.id)) return false;
        // A cancel brings no position, so the touch keeps its last one.
        if (e.kind == Kind::TouchUp) {
          t->deltaPosition = t->deltaPosition + (e.position - t->position);
          t->position = e.position;
        }
        t->phase = e.kind == Kind::TouchUp ? TouchPhase::Ended : TouchPhase::Canceled;
      }
      return true;
    case Kind::Text:
      typed_ += e.name;
      return true;
  }
  return true;
}

Touch* InputState::FindTouch(int fingerId) {
  for (Touch& t : touches_)
    if (t.fingerId == fingerId && t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled)
      return &t;
  return nullptr;
}

// Names and positions are stored in lower case, and Action compares bindings as they stand, so a
// bound input must be lower case to match.
void InputState::PressKey(std::string_view name, std::string_view position) {
  Queue({Kind::KeyDown, Lower(name), 0, {}, Lower(position.empty() ? name : position)});
}
void InputState::ReleaseKey(std::string_view name, std::string_view position) {
  Queue({Kind::KeyUp, Lower(name), 0, {}, Lower(position.empty() ? name : position)});
}

bool InputState::Action(std::string_view action) const {
  const Binding& b = bindings_.Of(action);
  // An empty string is an unused binding slot and is skipped, so it cannot match a position.
  for (const std::string* input : {&b.key, &b.alt, &b.pad})
    if (!input->empty() && positions_.count(*input)) return true;
  return false;
}

bool InputState::ActionDown(std::string_view action) const {
  const Binding& b = bindings_.Of(action);
  for (const std::string* input : {&b.key, &b.alt, &b.pad})
    if (!input->empty() && positionsDown_.count(*input)) return true;
  return false;
}

bool InputState::Pedal(std::string_view action) const {
  if (!options_.togglePedals) return Action(action);
  // Any other action reads the brake latch, so call this just with the four pedal actions, as
  // KeyboardRaw does.
  return action == "Accelerate" || action == "WalkForward" ? latchedAccelerate_ : latchedBrake_;
}
bool InputState::Key(std::string_view name) const { return held_.count(Lower(name)) > 0; }
bool InputState::KeyDown(std::string_view name) const { return down_.count(Lower(name)) > 0; }

void InputState::UseKeyDown(std::string_view name) {
  // Just the edge is removed; held_ keeps the name, so Key stays true until the release.
  if (auto it = down_.find(Lower(name)); it != down_.end()) down_.erase(it);
}
bool InputState::KeyUp(std::string_view name) const { return up_.count(Lower(name)) > 0; }

void InputState::PressMouseButton(int button) { Queue({Kind::MouseDown, {}, button}); }
void InputState::ReleaseMouseButton(int button) { Queue({Kind::MouseUp, {}, button}); }
void InputState::SetMousePosition(Vec2 position) { mouse_ = position; }
bool InputState::MouseButton(int button) const { return mouseHeld_.count(button) > 0; }
bool InputState::MouseButtonDown(int button) const { return mouseDown_.count(button) > 0; }
bool InputState::MouseButtonUp(int button) const { return mouseUp_.count(button) > 0; }

void InputState::TouchDown(int fingerId, Vec2 position) { Queue({Kind::TouchDown, {}, fingerId, position}); }
void InputState::TouchMove(int fingerId, Vec2 position) { Queue({Kind::TouchMove, {}, fingerId, position}); }
void InputState::TouchUp(int fingerId, Vec2 position) { Queue({Kind::TouchUp, {}, fingerId, position}); }
void InputState::TouchCancel(int fingerId) { Queue({Kind::TouchCancel, {}, fingerId}); }

// The text travels in the event's name field with its case kept, and Apply does not hold it back.
void InputState::TypeText(std::string_view text) { Queue({Kind::Text, std::string(text)}); }

// The value lasts across frames until the source sets it again or is cleared, so a source has to
// report its return to rest. NaN becomes 0 because clamp would let it through.
void InputState::SetAnalogAxis(std::string_view source, std::string_view axis, float value) {
  auto it = analog_.find(source);
  if (it == analog_.end()) it = analog_.emplace(std::string(source), decltype(analog_)::mapped_type{}).first;
  it->second[std::string(axis)] = std::isnan(value) ? 0.0f : std::clamp(value, -1.0f, 1.0f);
}

void InputState::ClearAnalogSource(std::string_view source) {
  if (auto it = analog_.find(source); it != analog_.end()) analog_.erase(it);
}

void InputState::SetAxisOverride(std::string_view axis, float value) {
  // Unlike analog values, an override is not clamped to -1..1.
  overrides_[std::string(axis)] = std::isnan(value) ? 0.0f : value;
}

void InputState::ClearAxisOverride(std::string_view axis) {
  if (auto it = overrides_.find(axis); it != overrides_.end()) overrides_.erase(it);
}

bool InputState::HasAxis(std::string_view axis) const {
  if (IsBuiltInAxis(axis) || overrides_.count(axis)) return true;
  for (const auto& [source, axes] : analog_)
    if (axes.count(axis)) return true;
  // The set is mutable so that this const query can remember which names it has already logged.
  if (reportedUnknown_.insert(std::string(axis)).second)
    LogWarning("Input axis " + std::string(axis) + " is not set up");
  return false;
}

float InputState::Axis(std::string_view axis) const {
  // The override is checked before HasAxis and returned as it is, without smoothing or comparison
  // with other sources.
  if (auto it = overrides_.find(axis); it != overrides_.end()) return it->second;
  if (!HasAxis(axis)) return 0;
  auto it = smoothed_.find(axis);
  const float keys = it != smoothed_.end() ? it->second : 0.0f;
  const float analog = AnalogValue(axis);
  // On equal magnitudes the keyboard wins: keys at 1 against a stick at -1 give 1.
  return std::fabs(analog) > std::fabs(keys) ? analog : keys;
}

float InputState::AxisRaw(std::string_view axis) const {
  if (auto it = overrides_.find(axis); it != overrides_.end()) return it->second;
  if (!HasAxis(axis)) return 0;
  const float keys = KeyboardRaw(axis);
  const float analog = AnalogValue(axis);
  return std::fabs(analog) > std::fabs(keys) ? analog : keys;
}

// Opposite keys held together cancel to 0, which BeginFrame treats like a release. "Horizontal"
// reads held keys, while "Vertical" goes through Pedal so that latching applies.
float InputState::KeyboardRaw(std::string_view axis) const {
  auto held = [this](const char* a, const char* b) { return Action(a) || Action(b); };
  auto pedal = [this](const char* a, const char* b) { return Pedal(a) || Pedal(b); };
  if (axis == "Horizontal") return (held("Right", "WalkRight") ? 1.0f : 0.0f) - (held("Left", "WalkLeft") ? 1.0f : 0.0f);
  if (axis == "Vertical")
    return (pedal("Accelerate", "WalkForward") ? 1.0f : 0.0f) - (pedal("Brake", "WalkBack") ? 1.0f : 0.0f);
  return 0;
}

// Keeps the sign of the strongest source: 0.4 and -0.7 give -0.7. On a tie the source whose name
// sorts first stays.
float InputState::AnalogValue(std::string_view axis) const {
  float best = 0;
  for (const auto& [source, axes] : analog_)
    if (auto it = axes.find(axis); it != axes.end() && std::fabs(it->second) > std::fabs(best)) best = it->second;
  return best;
}

// Main() builds its state on first use, so the callback does not depend on the order in which
// static objects are set up.
const RunServices::Piece kInputPiece("input", [] { InputState::Main().Reset(); });

}  // namespace kl
