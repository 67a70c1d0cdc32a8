// The program's process-wide pieces all go back to how the program starts when a run's
// services end, so a second run in one process (or the next test) starts as the first.
#include "platform/engine/RunServices.h"

#include <gtest/gtest.h>

#include "game/ads/ids/GlobalIds.h"
#include "game/frontend/settings/QualitySwitch.h"
#include "platform/engine/Log.h"
#include "platform/input/InputState.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/vehicle/SteeringFlags.h"
#include "tests/platform/storage/TempDir.h"

namespace kl {
namespace {

TEST(RunServices, ASecondRunSeesNothingOfTheFirst) {
  testing::TempDir dir;
  const std::string shippedAppId = GlobalIds::admobAndroidAppId;
  int logged = 0;
  {
    RunServices run;
    ASSERT_TRUE(PlayerPrefs::Open(dir / "prefs.sqlite"));
    PlayerPrefs::SetInt("Cash", 900);
    GlobalIds::testMode = true;
    GlobalIds::crossPromoUrl = "http://127.0.0.1:1/promo.json";
    GlobalIds::admobAndroidAppId = "changed";
    SteeringFlags::ChangeController(2);
    QualitySwitch::SetQualityLevel(QualityLevel::High);
    InputState::Main().PressKey("up");
    InputState::Main().BeginFrame(1.0f / 60);
    ASSERT_TRUE(InputState::Main().Key("up"));
    SetTraceEnabled(true);
    SetLogSink([&](LogLevel, std::string_view) { ++logged; });
  }
  RunServices next;
  EXPECT_FALSE(GlobalIds::testMode);
  EXPECT_EQ(GlobalIds::crossPromoUrl, "");
  EXPECT_EQ(GlobalIds::admobAndroidAppId, shippedAppId);
  EXPECT_FALSE(SteeringFlags::wheelSteering);
  EXPECT_EQ(QualitySwitch::qualityLevel(), QualityLevel::Medium);
  EXPECT_FALSE(InputState::Main().Key("up"));
  EXPECT_FALSE(TraceEnabled());
  Log("after the run");
  EXPECT_EQ(logged, 0);
  EXPECT_EQ(PlayerPrefs::GetInt("Cash"), 0);  // the store of the first run is closed
}

}  // namespace
}  // namespace kl
