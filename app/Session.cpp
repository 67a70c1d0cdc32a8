#include "app/Session.h"

#include "app/AdOverlay.h"
#include "app/Script.h"
#include "platform/ads/SimulatedAdNetwork.h"
#include "platform/engine/Engine.h"
#include "platform/input/InputState.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/InputField.h"  // EventSystem holds handles to these
#include "platform/ui/Selectable.h"

namespace kl::app {

void Session::BeginFrame() {
  InputState& input = InputState::Main();
  input.BeginFrame(engine.unscaledDeltaTime());
  // The ad network's clock is stepped by AdOverlay::HoldsGame before the frame.
  // An advert on screen takes the pointer; the interface under it sees nothing.
  if (!ads.Process(input)) events.Process(input);
  if (scripted) runner.BeginFrame();
}

}  // namespace kl::app
