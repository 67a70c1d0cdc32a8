#pragma once
// What RunGame sets up, for benchmarks that run the program's own loop: the store in
// memory (the figures are the game's, not the disk's), the simulated ad network, and
// the scenes registered. No script, no sound.
#include <cstdlib>
#include <memory>

#include "app/AdOverlay.h"
#include "app/CommandLine.h"
#include "app/GameHost.h"
#include "app/Script.h"
#include "app/Session.h"
#include "content/Scenes.h"
#include "platform/ads/AdServices.h"
#include "platform/ads/SimulatedAdNetwork.h"
#include "platform/analytics/Analytics.h"
#include "platform/engine/Engine.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/VirtualDisplay.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/InputField.h"  // EventSystem holds handles to these
#include "platform/ui/Selectable.h"

namespace kl::app {

struct AppRig {
  Options options;
  ads::SimulatedAdNetwork network;
  Engine engine;
  PhysicsWorld physics;
  ui::EventSystem events{engine};
  AdOverlay ads{network};
  GameHost host{engine, events, ads};
  ScriptRunner runner{{}, engine, host};
  Session session{options, engine, network, events, ads, host, runner, nullptr, false};

  AppRig() {
    PlayerPrefs::Close();
    Analytics::Close();
    ads::AdServices::Install(&network.AdMob(), &network.SecondNetwork());
    physics.Install(engine);
    content::RegisterScenes(engine, {});
  }
  ~AppRig() { ads::AdServices::Clear(); }
};

// $DISPLAY or a private Xvfb, drawing with Mesa's software GL and silent audio.
inline std::unique_ptr<VirtualDisplay> SoftwareDisplay() {
  setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  return VirtualDisplay::Ensure(1280, 720);
}

}  // namespace kl::app
