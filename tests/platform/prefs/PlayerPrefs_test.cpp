/*
 * Takes the static PlayerPrefs calls through three states: values held in memory before Open,
 * values kept in a file after a successful Open, and memory again when Open fails. The store
 * behind those calls is shared by the whole process, so what one test writes would be visible to
 * the next if the fixture's TearDown did not close it.
 */
#include "platform/prefs/PlayerPrefs.h"

#include <gtest/gtest.h>

#include "tests/platform/prefs/PrefsCapture.h"
#include "tests/platform/storage/TempDir.h"

namespace kl {
namespace {

class PlayerPrefsTest : public ::testing::Test {
 protected:
  void TearDown() override { PlayerPrefs::Close(); }
};

TEST_F(PlayerPrefsTest, WorksInMemoryBeforeOpen) {
  testing::PrefsCapture capture;
  EXPECT_FALSE(PlayerPrefs::Store().IsPersistent());
  PlayerPrefs::SetInt("UnlockedLevels", 1);
  PlayerPrefs::SetFloat("Volume", 0.75f);
  PlayerPrefs::SetString("Mode", "Nature");
  EXPECT_EQ(PlayerPrefs::GetInt("UnlockedLevels"), 1);
  EXPECT_EQ(PlayerPrefs::GetFloat("Volume"), 0.75f);
  EXPECT_EQ(PlayerPrefs::GetString("Mode"), "Nature");
  EXPECT_EQ(PlayerPrefs::GetInt("Missing", 4), 4);
  EXPECT_EQ(capture.prefs,
            (std::vector<std::string>{"UnlockedLevels=1", "Volume=0.75", "Mode=Nature"}));

  PlayerPrefs::Close();  // a fresh, empty store for the next test
  EXPECT_FALSE(PlayerPrefs::HasKey("Mode"));
}

TEST_F(PlayerPrefsTest, OpenUsesTheFileAndReopensIt) {
  testing::TempDir tmp;
  const std::filesystem::path file = tmp / std::string(PlayerPrefs::kFileName);
  PlayerPrefs::SetInt("Cash", 99);  // in memory: does not follow into the file
  ASSERT_TRUE(PlayerPrefs::Open(file));
  EXPECT_FALSE(PlayerPrefs::HasKey("Cash"));
  PlayerPrefs::SetInt("Cash", 100);
  PlayerPrefs::DeleteKey("Cash");
  PlayerPrefs::SetInt("Gold", 7);
  PlayerPrefs::Save();

  // Opening the same path again replaces the current store, so Gold can only come back as 7 from
  // the file.
  ASSERT_TRUE(PlayerPrefs::Open(file));
  EXPECT_FALSE(PlayerPrefs::HasKey("Cash"));
  EXPECT_EQ(PlayerPrefs::GetInt("Gold"), 7);
  PlayerPrefs::DeleteAll();
  // No Save follows DeleteAll, so this reopening shows that the deletion reached the file by
  // itself.
  ASSERT_TRUE(PlayerPrefs::Open(file));
  EXPECT_FALSE(PlayerPrefs::HasKey("Gold"));
}

TEST_F(PlayerPrefsTest, OpenFailureFallsBackToMemory) {
  testing::PrefsCapture capture;
  testing::TempDir tmp;
  // The parent folders don't exist, so no database can be created there. Open reports false, yet
  // the calls below still have a store to work on.
  EXPECT_FALSE(PlayerPrefs::Open(tmp / "no/such/folder/prefs.sqlite"));
  PlayerPrefs::SetString("Controls", "Tilt");
  EXPECT_EQ(PlayerPrefs::GetString("Controls"), "Tilt");
}

}  // namespace
}  // namespace kl
