#pragma once
// The stored progress as read back from the preferences file, which anything may have
// written: values the game cannot use are logged, and those that would lock the player
// out ("UnlockedLevels") are repaired. Run once when the file is opened; the level
// screens read "UnlockedLevels" through here as well.
namespace kl {

class StoredPrefsCheck {
 public:
  static constexpr int kLevelCount = 20;

  // Logs every doubtful value and repairs "UnlockedLevels".
  static void Run();
  // "UnlockedLevels" within 1..kLevelCount; a value outside is logged and written back
  // clamped (0, or no key, is the first run: 1).
  static int UnlockedLevels();
};

}  // namespace kl
