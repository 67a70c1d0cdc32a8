/*
 * Translates SDL events into calls on the InputState it was given, one event per Handle call.
 * Keys, buttons, fingers and text become presses, releases and typed text there, while sticks and
 * triggers become named analog sources. Between events it remembers each pad's last stick and
 * trigger values and the small id given to each finger, since a single event carries just part of
 * that picture. The screen size and point scale should be current before touch and mouse events
 * arrive, because positions are converted to pixels as each event is handled.
 */
#include "platform/input/InputSdl.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "platform/engine/Log.h"
#include "platform/input/InputState.h"

namespace kl {

namespace {

// 0 inside the dead zone, then rescaled so the edge of the zone is 0 and full is 1.
float DeadZoned(float v, float zone) {
  // With a zone of 0.2, 0.6 becomes (0.6 - 0.2) / 0.8 = 0.5 and -0.6 becomes -0.5. The zone must
  // stay below 1 for the division to work; ControllerAxis clamps it to 0.9 first.
  const float a = std::fabs(v);
  if (a < zone) return 0;
  return std::copysign(std::min(1.0f, (a - zone) / (1 - zone)), v);
}

// The Sint16 range is lopsided: -32768 / 32767 falls just below -1, so the low end is clamped.
float AxisValue(Sint16 raw) { return std::max(-1.0f, static_cast<float>(raw) / 32767.0f); }

// ControllerAxis stores values under this string and CloseController clears them by it, so the two
// must keep building it the same way.
std::string PadSource(SDL_JoystickID id) { return "controller:" + std::to_string(id); }

// SDL numbers the middle button 2 and the right one 3, so the mapping is spelled out; -1 marks a
// button that Handle drops.
int MouseButtonIndex(Uint8 sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return -1;
  }
}

// Null means the button stands for no key; ControllerButton then sends just its position.
const char* PadButtonKey(Uint8 button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A:
    case SDL_CONTROLLER_BUTTON_START: return "return";
    case SDL_CONTROLLER_BUTTON_B:
    case SDL_CONTROLLER_BUTTON_BACK: return "escape";
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return "up";
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return "down";
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return "left";
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return "right";
    // The vehicles' specials, as their keys: the shoulders raise and lower a fork, Y
    // steps through a bus's camera views.
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return "r";
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return "f";
    case SDL_CONTROLLER_BUTTON_Y: return "c";
    default: return nullptr;
  }
}

}  // namespace

InputSdl::InputSdl(InputState& state) : state_(state) {}

// A pad entry can hold a null controller, because ControllerAxis creates one for a pad that was
// not opened here. SDL has to be still running when this closes the devices.
InputSdl::~InputSdl() {
  for (auto& [id, pad] : pads_)
    if (pad.controller) SDL_GameControllerClose(pad.controller);
  for (auto& [id, sensor] : sensors_) SDL_SensorClose(sensor);
}

void InputSdl::SetScreenSize(int width, int height) {
  // A size of 0 or less becomes 1, so finger positions are not multiplied by zero or a negative
  // number.
  screenW_ = static_cast<float>(std::max(1, width));
  screenH_ = static_cast<float>(std::max(1, height));
}

// A 2560 pixel drawable in a 1280 point window has scale 2, so a click at x 100 lands at 200.
// Zero, negative, infinite or NaN scales fall back to 1.
void InputSdl::SetPointScale(float x, float y) {
  pointScaleX_ = std::isfinite(x) && x > 0 ? x : 1;
  pointScaleY_ = std::isfinite(y) && y > 0 ? y : 1;
}

void InputSdl::OpenDevices() {
  if (SDL_WasInit(SDL_INIT_GAMECONTROLLER))
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
      if (SDL_IsGameController(i)) OpenController(i);
  if (SDL_WasInit(SDL_INIT_SENSOR)) {
    for (int i = 0; i < SDL_NumSensors(); ++i) {
      if (SDL_SensorGetDeviceType(i) != SDL_SENSOR_ACCEL) continue;
      if (SDL_Sensor* sensor = SDL_SensorOpen(i)) {
        // Sensors are opened by device index, but their update events carry the instance id, so
        // that is the key to store and track.
        const SDL_SensorID id = SDL_SensorGetInstanceID(sensor);
        sensors_[id] = sensor;
        TrackAccelerometer(id);
      }
    }
  }
}

// The result tells whether the event type is handled here; dropped events, such as key repeats,
// also return true.
bool InputSdl::Handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      // A repeat would count as a fresh press in InputState::Apply and hold back a release
      // arriving in the same batch.
      if (e.key.repeat) return true;
      const std::string name = KeyName(e.key.keysym.sym);
      const std::string where = ScancodeName(e.key.keysym.scancode);
      // A key with a position but no name still goes through, since bindings need just the
      // position.
      if (name.empty() && where.empty()) return true;
      if (e.type == SDL_KEYDOWN) state_.PressKey(name, where.empty() ? name : where);
      else state_.ReleaseKey(name, where.empty() ? name : where);
      return true;
    }
    case SDL_TEXTINPUT:
      state_.TypeText(e.text.text);
      return true;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) return true;
      state_.SetMousePosition({static_cast<float>(e.motion.x) * pointScaleX_, static_cast<float>(e.motion.y) * pointScaleY_});
      return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID) return true;
      // The button event carries its own position, so the pointer is right for the click even if
      // no motion event came first.
      state_.SetMousePosition({static_cast<float>(e.button.x) * pointScaleX_, static_cast<float>(e.button.y) * pointScaleY_});
      const int button = MouseButtonIndex(e.button.button);
      if (button < 0) return true;
      if (e.type == SDL_MOUSEBUTTONDOWN) state_.PressMouseButton(button);
      else state_.ReleaseMouseButton(button);
      return true;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      const Vec2 at{e.tfinger.x * screenW_, e.tfinger.y * screenH_};
      const int id = FingerId(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
      if (id < 0) return true;  // motion or lift of a finger we never saw go down
      if (e.type == SDL_FINGERDOWN) {
        state_.TouchDown(id, at);
      } else if (e.type == SDL_FINGERMOTION) {
        state_.TouchMove(id, at);
      } else {
        state_.TouchUp(id, at);
        // The id is free for the next finger from here on, even if this lift is still queued;
        // InputState keeps events of one id in order.
        fingers_.erase(e.tfinger.fingerId);
      }
      return true;
    }
    // SDL puts a device index in this event's which, but an instance id in the removal event's,
    // hence the different parameters of OpenController and CloseController.
    case SDL_CONTROLLERDEVICEADDED:
      OpenController(e.cdevice.which);
      return true;
    case SDL_CONTROLLERDEVICEREMOVED:
      CloseController(e.cdevice.which);
      return true;
    case SDL_CONTROLLERAXISMOTION:
      ControllerAxis(e.caxis);
      return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      ControllerButton(e.cbutton, e.type == SDL_CONTROLLERBUTTONDOWN);
      return true;
    case SDL_SENSORUPDATE:
      // Other sensor types send the same event, so just the ids registered as accelerometers pass.
      if (!accelerometers_.count(e.sensor.which)) return true;
      // SDL reports the push against gravity in m/s², about +9.8 on z for a device lying face up;
      // negating and dividing gives -1.
      state_.SetAcceleration({-e.sensor.data[0] / SDL_STANDARD_GRAVITY, -e.sensor.data[1] / SDL_STANDARD_GRAVITY,
                              -e.sensor.data[2] / SDL_STANDARD_GRAVITY});
      return true;
    default:
      return false;
  }
}

std::string InputSdl::KeyName(SDL_Keycode key) {
  // Both name functions fold keypad Enter into "return", so it matches as a name and as a bound
  // position.
  if (key == SDLK_KP_ENTER) return "return";
  const char* sdlName = SDL_GetKeyName(key);
  std::string name = sdlName ? sdlName : "";
  for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return name;
}

// The scancode ignores the layout: on a French keyboard the key in the W place gives "w" here and
// "z" from KeyName.
std::string InputSdl::ScancodeName(SDL_Scancode code) {
  if (code == SDL_SCANCODE_KP_ENTER) return "return";
  const char* sdlName = SDL_GetScancodeName(code);
  std::string name = sdlName ? sdlName : "";
  for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return name;
}

std::string InputSdl::PadButtonName(int button) {
  const char* name = SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(button));
  // The prefix keeps the pad's "a" apart from the keyboard's "a", as both end up in the same set
  // of positions.
  return name ? std::string("pad ") + name : std::string();
}

void InputSdl::OpenController(int deviceIndex) {
  SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
  if (!controller) {
    LogWarning(std::string("Game controller could not be opened: ") + SDL_GetError());
    return;
  }
  const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
  Pad& pad = pads_[id];
  if (pad.controller) {
    // SDL counts opens per controller, so this close gives back just the extra one.
    SDL_GameControllerClose(controller);  // already open: SDL reports present pads again at start-up
    return;
  }
  pad.controller = controller;
  Log(std::string("Game controller connected: ") + (SDL_GameControllerName(controller) ? SDL_GameControllerName(controller) : "unnamed"));
}

void InputSdl::CloseController(SDL_JoystickID id) {
  auto it = pads_.find(id);
  if (it == pads_.end()) return;
  if (it->second.controller) SDL_GameControllerClose(it->second.controller);
  pads_.erase(it);
  // A pad pulled out mid-turn must not leave the car steering.
  state_.ClearAnalogSource(PadSource(id));
}

// Each event brings one axis, but "Vertical" depends on the stick and both triggers, so the pad's
// stored values are updated first and both axes are then worked out anew.
void InputSdl::ControllerAxis(const SDL_ControllerAxisEvent& e) {
  Pad& pad = pads_[e.which];
  const float v = AxisValue(e.value);
  switch (e.axis) {
    case SDL_CONTROLLER_AXIS_LEFTX: pad.leftX = v; break;
    case SDL_CONTROLLER_AXIS_LEFTY: pad.leftY = v; break;
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT: pad.leftTrigger = std::max(0.0f, v); break;
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: pad.rightTrigger = std::max(0.0f, v); break;
    default: return;
  }
  const std::string source = PadSource(e.which);
  const float deadZone = std::clamp(state_.controlOptions().deadZone, 0.0f, 0.9f);
  state_.SetAnalogAxis(source, "Horizontal", DeadZoned(pad.leftX, deadZone));
  // SDL's stick y grows downwards; "Vertical" grows upwards (forwards).
  const float stick = -DeadZoned(pad.leftY, deadZone);
  const float triggers = DeadZoned(pad.rightTrigger, deadZone) - DeadZoned(pad.leftTrigger, deadZone);
  // The larger magnitude wins and a tie goes to the stick: stick 0.5 with triggers 0.75 gives
  // 0.75, while two full triggers cancel to 0 and leave the stick in charge.
  state_.SetAnalogAxis(source, "Vertical", std::fabs(triggers) > std::fabs(stick) ? triggers : stick);
}

void InputSdl::ControllerButton(const SDL_ControllerButtonEvent& e, bool down) {
  // The button goes in as its own position, so a binding can name it; the menus read
  // the key it stands for.
  const char* key = PadButtonKey(e.button);
  const std::string where = PadButtonName(e.button);
  if (where.empty()) return;
  if (down) state_.PressKey(key ? key : "", where);
  else state_.ReleaseKey(key ? key : "", where);
}

// Gives a new finger the smallest id not in use: with 0 and 1 down the next gets 2, but if 0 has
// lifted it gets 0 again.
int InputSdl::FingerId(SDL_FingerID finger, bool create) {
  if (auto it = fingers_.find(finger); it != fingers_.end()) return it->second;
  if (!create) return -1;
  int id = 0;
  while (std::any_of(fingers_.begin(), fingers_.end(), [id](const auto& f) { return f.second == id; })) ++id;
  fingers_[finger] = id;
  return id;
}

}  // namespace kl
