#pragma once
// What both loops, headless and windowed, run the game with; RunGame sets it up.
#include "app/CommandLine.h"

namespace kl {
class AudioDevice;
class Engine;
namespace ads {
class SimulatedAdNetwork;
}
namespace ui {
class EventSystem;
}
}  // namespace kl

namespace kl::app {

class AdOverlay;
class GameHost;
class ScriptRunner;

struct Session {
  // The engine's input hook, the same in both loops: the frame's input, the ad
  // network's clock, presses to the advert on screen or else to the interface, then
  // the script, so what the script does lands in the next frame's input.
  void BeginFrame();

  const Options& options;
  Engine& engine;
  ads::SimulatedAdNetwork& network;
  ui::EventSystem& events;
  AdOverlay& ads;
  GameHost& host;
  ScriptRunner& runner;
  AudioDevice* audio;  // windowed only
  bool scripted;
};

}  // namespace kl::app
