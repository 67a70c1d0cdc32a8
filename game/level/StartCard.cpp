#include "game/level/StartCard.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "game/level/GameLevel.h"
#include "game/level/GameManager.h"
#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/vehicle/VehicleController.h"

namespace kl {
namespace {

// Faster than a vehicle settling on its springs, slower than any drive away.
constexpr float kMovingKmh = 1.5f;

}  // namespace

// A key counts as it goes down: Return still held from choosing the level on the menu
// must not skip the card. The driving axes count while held, so a pedal or a stick held
// since before the level drives at once.
bool StartCard::PlayerActs() {
  return Input::anyKeyDown() || Input::GetMouseButtonDown(0) || Input::touchCount() > 0 ||
         Input::GetAxisRaw("Vertical") != 0 || Input::GetAxisRaw("Horizontal") != 0;
}

// Every Start of the first frame runs before its first Update, so the clock is held
// before it ever counts. The level is the manager's, chosen when it woke.
void StartCard::Start() {
  if (ended_) return;  // ended before it ever showed
  remaining_ = countSeconds;
  showing_ = true;
  GameManager* m = gameManager.get();
  if (m) m->HoldClock(true);
  if (GameObject* c = card.get()) c->SetActive(true);
  const GameObject* level = m ? m->level.get() : nullptr;
  const GameLevel* definition = level ? level->GetComponent<GameLevel>() : nullptr;
  if (Text* t = goalText.get()) t->setText(definition ? definition->instruction : std::string());
  ShowCount();
}

void StartCard::Update() {
  if (!showing_) return;
  const GameManager* m = gameManager.get();
  const VehicleController* vehicle = m ? m->vehiclePhysics.get() : nullptr;
  remaining_ -= Time::deltaTime();
  if (PlayerActs() || (vehicle && std::abs(vehicle->speedKmh()) > kMovingKmh) || remaining_ <= 0) {
    End();
    return;
  }
  ShowCount();
}

void StartCard::End() {
  if (ended_) return;
  ended_ = true;
  showing_ = false;
  if (GameManager* m = gameManager.get()) m->HoldClock(false);
  if (GameObject* c = card.get()) c->SetActive(false);
}

void StartCard::ShowCount() {
  if (Text* t = countText.get()) t->setText(std::to_string(static_cast<int>(std::ceil(std::max(remaining_, 0.0f)))));
}

}  // namespace kl
