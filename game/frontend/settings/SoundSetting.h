#pragma once
// The stored sound switch and what it does to the game's audio.
namespace kl {

class SoundSetting {
 public:
  // "Sound" as stored; a player who has never chosen hears the game.
  static bool IsOn();
  // Stores the choice and mutes or unmutes every sound at once.
  static void Set(bool on);
  // Mutes or unmutes without storing (showing a stored choice at start).
  static void Apply(bool on);
};

}  // namespace kl
