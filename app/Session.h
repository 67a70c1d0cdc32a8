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
