/*
 * Reports the menu visit once at start, then swaps this panel for vehicle selection when Next is
 * called or Return goes down.
 */
#include "game/frontend/flow/MainMenu.h"

#include "platform/analytics/Analytics.h"
#include "platform/engine/Log.h"
#include "platform/input/Input.h"

namespace kl {

void MainMenu::Start() { Analytics::CustomEvent("Main Menu"); }

void MainMenu::Update() {
  if (Input::GetKeyDown("return")) Next();
}

void MainMenu::Next() {
  // The overlay is only switched on here; this class does not switch it off.
  if (GameObject* overlay = loading.get()) overlay->SetActive(true);
  gameObject()->SetActive(false);
  if (GameObject* garage = vehicleSelection.get())
    garage->SetActive(true);
  else
    LogError("MainMenu has no vehicle selection panel to open");
}

}  // namespace kl
