#include "game/frontend/dialogues/ExitDialogue.h"

#include "game/ads/LudraAds.h"
#include "game/frontend/Dialogue.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/input/Input.h"

namespace kl {

void ExitDialogue::Update() {
  // An open modal dialog takes the back key first (the event system uses it up), so
  // this only sees presses meant for the screen itself.
  if (Input::GetKeyDown("escape")) ShowExitDialogue();
}

void ExitDialogue::ShowExitDialogue() {
  GameObject* panel = Dialogue.get();
  if (!panel) {
    LogError("ExitDialogue has no panel");
    return;
  }
  if (auto* dialogue = panel->GetComponent<kl::Dialogue>()) dialogue->ShowDialogue();
  else panel->SetActive(true);
  if (LudraAds* ads = LudraAds::Instance()) ads->ShowInterstitial();
}

void ExitDialogue::Exit() { Application::Quit(); }

}  // namespace kl
