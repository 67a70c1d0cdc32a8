#pragma once
// The card a level opens with: its goal and a short 3-2-1. The manager's clock waits
// while the card is up, and the card goes as soon as the player does anything (a key,
// a press, a pedal or stick, or a vehicle that moves), so a player who drives at once
// is never held up. It hides itself when the count is out.
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Text.h"

namespace kl {

class GameManager;

class StartCard : public Component {
 public:
  static constexpr float kCountSeconds = 3;

  Ref<GameManager> gameManager;
  Ref<GameObject> card;  // what is shown; switched off at the end
  Ref<Text> goalText;    // the level's instruction
  Ref<Text> countText;   // "3", "2", "1"
  float countSeconds = kCountSeconds;

  void Start() override;
  void Update() override;
  // Takes the card down and lets the clock run; later calls do nothing, and before it
  // has started it never shows.
  void End();
  bool showing() const { return showing_; }
  float remaining() const { return remaining_; }

  // Whether the player does anything this frame: a key or button goes down, a finger is
  // on the screen, or a driving axis (keys, pedal, stick) is off centre.
  static bool PlayerActs();

 private:
  void ShowCount();

  bool showing_ = false;
  bool ended_ = false;
  float remaining_ = 0;
};

}  // namespace kl
