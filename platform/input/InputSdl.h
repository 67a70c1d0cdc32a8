#pragma once
// Turns SDL events into InputState events. It needs no window: tests feed it
// synthetic SDL_Events. Whoever polls SDL's event queue hands every event to Handle.
//
//   keyboard     key names are SDL's names in lower case ("a".."z", "0".."9", "left",
//                "right", "up", "down", "space", "return", "escape", "backspace", "tab",
//                "f1".."f12", "left shift", "right ctrl", ...), except keypad Enter,
//                which reads as "return". Auto-repeat is ignored. Each key also goes in
//                with its position (the scancode's name), which the bindings match.
//   text         SDL_TEXTINPUT is typed text for text fields.
//   mouse        buttons 0 left, 1 right, 2 middle, window pixels. Mouse events SDL
//                makes up from touches are dropped, so a touch is not seen twice.
//   touch        finger events (normalised by SDL) are scaled to the screen size given
//                to SetScreenSize; fingers get small ids 0, 1, ... in order of touching.
//   controllers  opened on SDL_CONTROLLERDEVICEADDED, closed on REMOVED. The left stick
//                feeds "Horizontal" and "Vertical", the triggers "Vertical" (right up,
//                left down), with the dead zone of the state's control options; A and Start press "return", B and Back
//                "escape", the d-pad the arrow keys; every button also goes in as its position
//                "pad <SDL button name>" for the bindings.
//   tilt         SDL accelerometer updates, in g with gravity pointing into the ground
//                (a phone lying face up reads (0, 0, -1)).
#include <SDL.h>

#include <map>
#include <set>
#include <string>

#include "platform/engine/Math.h"

namespace kl {

class InputState;

class InputSdl {
 public:
  explicit InputSdl(InputState& state);
  ~InputSdl();
  InputSdl(const InputSdl&) = delete;
  InputSdl& operator=(const InputSdl&) = delete;

  // Window size in pixels, for touch positions.
  void SetScreenSize(int width, int height);
  // Drawable pixels per window point: SDL gives mouse positions in points, the game
  // draws (and hit-tests) in pixels, so a scaled screen would put clicks off by this.
  void SetPointScale(float x, float y);
  // Opens the controllers and accelerometers already present (needs SDL's game
  // controller and sensor subsystems; without them, nothing is opened).
  void OpenDevices();
  // Treats updates from this sensor as the device accelerometer.
  void TrackAccelerometer(SDL_SensorID id) { accelerometers_.insert(id); }
  // True when the event was input and has been passed on.
  bool Handle(const SDL_Event& event);

  // Our name for an SDL key, or empty when it has none.
  static std::string KeyName(SDL_Keycode key);
  // Where a key sits ("w" on any layout), or empty.
  static std::string ScancodeName(SDL_Scancode code);
  // "pad a", "pad dpup", ..., or empty.
  static std::string PadButtonName(int button);

 private:
  struct Pad {
    SDL_GameController* controller = nullptr;
    float leftX = 0, leftY = 0, leftTrigger = 0, rightTrigger = 0;
  };

  void OpenController(int deviceIndex);
  void CloseController(SDL_JoystickID id);
  void ControllerAxis(const SDL_ControllerAxisEvent& e);
  void ControllerButton(const SDL_ControllerButtonEvent& e, bool down);
  int FingerId(SDL_FingerID finger, bool create);

  InputState& state_;
  float screenW_ = 1280, screenH_ = 720;
  float pointScaleX_ = 1, pointScaleY_ = 1;
  std::map<SDL_JoystickID, Pad> pads_;
  std::map<SDL_SensorID, SDL_Sensor*> sensors_;
  std::set<SDL_SensorID> accelerometers_;
  std::map<SDL_FingerID, int> fingers_;
};

}  // namespace kl
