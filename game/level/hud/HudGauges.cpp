/*
 * Reads the manager on each frame and brings the HUD into line with it. The pause key is handled
 * first, so the walking pad is judged by the pause state that follows it. Objects are switched
 * only when their state differs from the wanted one, while fill, needle and figure are written
 * afresh.
 */
#include "game/level/hud/HudGauges.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "game/level/GameManager.h"
#include "game/level/hud/LevelState.h"
#include "platform/input/Input.h"
#include "platform/input/InputState.h"
#include "platform/ui/Style.h"
#include "platform/vehicle/VehicleController.h"

namespace kl {

void HudGauges::Update() {
  GameManager* m = manager.get();
  if (!m) return;
  const bool ended = hud::LevelEnded(*m);
  // The back key (Escape, pad B) and the bound pause key pause a level in play; once
  // paused, the pause panel takes the back key.
  const bool pause = Input::GetKeyDown("escape") || Input::GetActionDown("Pause");
  if (pause && !m->gamePause && !ended) m->Pause();
  if (Image* fill = healthFill.get()) {
    const GameLevel* level = hud::LevelOf(m);
    // Without a level, or with a full health of 0, the divisor is 1, which keeps the division
    // below valid.
    const float most = level && level->playerHealth > 0 ? static_cast<float>(level->playerHealth) : 1;
    const float share = std::clamp(static_cast<float>(m->health) / most, 0.0f, 1.0f);
    fill->setFillAmount(share);
    fill->setColor(share < kLowHealth ? ui::style::kBad : ui::style::kGood);
  }
  const bool driving = m->vehicleControls && m->vehicleControls->activeSelf();
  if (GameObject* pad = walkPad.get()) {
    const bool show = !driving && !ended && !m->gamePause;
    if (pad->activeSelf() != show) {
      pad->SetActive(show);
      // An arrow still held as the pad goes would otherwise leave its value in the input.
      if (!show) InputState::Main().ClearAnalogSource(kWalkPad);
    }
  }
  if (GameObject* dial = speedometer.get(); dial && dial->activeSelf() != (driving && !ended))
    dial->SetActive(driving && !ended);
  const float kmh = m->vehiclePhysics ? std::abs(m->vehiclePhysics->speedKmh()) : 0;
  if (GameObject* n = needle.get()) {
    const float t = std::clamp(kmh / kMaxDialKmh, 0.0f, 1.0f);
    // The sweep is centred on upright: 0 km/h gives +120 degrees, 80 gives 0, and 160 or more
    // gives -120.
    n->transform().setLocalEulerAngles({0, 0, kDialSweep * 0.5f - kDialSweep * t});
  }
  if (Text* label = speedText.get()) label->setText(std::to_string(static_cast<int>(std::lround(kmh))));
}

}  // namespace kl
