// Stored progress read back from a preferences file anyone may have edited.
#include "game/progress/StoredPrefsCheck.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/keys/PrefKeys.h"
#include "platform/engine/Log.h"
#include "platform/prefs/PlayerPrefs.h"

namespace kl {
namespace {

// Collects the warnings logged during a test; messages of other levels are dropped, so the counts
// below concern warnings alone.
class StoredPrefs : public ::testing::Test {
 protected:
  StoredPrefs() {
    PlayerPrefs::Close();
    SetLogSink([this](LogLevel level, std::string_view text) {
      if (level == LogLevel::Warning) warnings.emplace_back(text);
    });
  }
  ~StoredPrefs() override {
    // The sink captures this fixture, so it has to be removed before the fixture goes.
    SetLogSink({});
    PlayerPrefs::Close();
  }
  std::vector<std::string> warnings;
};

// The playable range is 1 to 20. Values outside it move to the nearer end with one warning, so 21
// becomes 20 and -5 becomes 1; a stored 0 also becomes 1, but silently.
TEST_F(StoredPrefs, UnlockedLevelsIsClampedToThePlayableRangeAndLogged) {
  struct Case {
    int stored;
    int repaired;
    bool logged;
  } cases[] = {{-5, 1, true}, {0, 1, false}, {1, 1, false}, {20, 20, false}, {21, 20, true}, {INT32_MIN, 1, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    warnings.clear();
    PlayerPrefs::SetInt(keys::UnlockedLevels, c.stored);
    StoredPrefsCheck::Run();
    EXPECT_EQ(PlayerPrefs::GetInt(keys::UnlockedLevels), c.repaired);
    EXPECT_EQ(warnings.size(), c.logged ? 1u : 0u);
  }
}

// These values are reported but not repaired, unlike the unlocked levels. The warnings are checked
// by position, so Cash has to be reported before Controls, and Controls before Mode.
TEST_F(StoredPrefs, UnusableChoicesAndNegativeBalancesAreLoggedOnly) {
  PlayerPrefs::SetString(keys::Controls, "Joystick");
  PlayerPrefs::SetString(keys::Mode, "\x01junk");
  PlayerPrefs::SetInt(keys::Cash, -100);
  StoredPrefsCheck::Run();
  ASSERT_EQ(warnings.size(), 3u);
  EXPECT_NE(warnings[0].find("Cash is negative (-100)"), std::string::npos) << warnings[0];
  EXPECT_NE(warnings[1].find("unknown Controls 'Joystick'"), std::string::npos) << warnings[1];
  EXPECT_NE(warnings[2].find("unknown Mode"), std::string::npos) << warnings[2];
  EXPECT_EQ(PlayerPrefs::GetString(keys::Controls), "Joystick");
  // The clamp must not create the key when it was never stored.
  EXPECT_FALSE(PlayerPrefs::HasKey(keys::UnlockedLevels)) << "a first run stays a first run";

  warnings.clear();
  PlayerPrefs::SetString(keys::Controls, "Arrow");
  PlayerPrefs::SetString(keys::Mode, "");
  // Zero is the lowest balance that passes without a warning.
  PlayerPrefs::SetInt(keys::Cash, 0);
  StoredPrefsCheck::Run();
  EXPECT_TRUE(warnings.empty());
}

}  // namespace
}  // namespace kl
