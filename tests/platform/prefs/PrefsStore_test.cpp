/*
 * Checks the rules for keys, types and tracing on stores that live in memory, so no file or folder
 * is involved. Each test makes its own store and shares nothing with the others. The last test
 * covers the text form of values, which must be short and still read back to the same number.
 */
#include "platform/prefs/PrefsStore.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <limits>

#include "tests/platform/prefs/PrefsCapture.h"

namespace kl {
namespace {

TEST(PrefsStore, MissingKeysReadAsFallbacks) {
  auto store = PrefsStore::InMemory();
  EXPECT_EQ(store->GetInt("Cash"), 0);
  EXPECT_EQ(store->GetInt("Cash", 7), 7);
  EXPECT_EQ(store->GetFloat("Volume"), 0.0f);
  EXPECT_EQ(store->GetFloat("Volume", 0.5f), 0.5f);
  EXPECT_EQ(store->GetString("Controls"), "");
  EXPECT_EQ(store->GetString("Mode", "Nature"), "Nature");
  EXPECT_FALSE(store->HasKey("Cash"));
}

TEST(PrefsStore, SettingAnotherTypeReplacesTheKey) {
  auto store = PrefsStore::InMemory();
  store->SetInt("Level", 3);
  EXPECT_EQ(store->GetInt("Level"), 3);

  store->SetString("Level", "three");
  EXPECT_EQ(store->GetString("Level"), "three");
  EXPECT_EQ(store->GetInt("Level", -1), -1);  // the int is gone, not shadowed

  store->SetFloat("Level", 2.5f);
  EXPECT_EQ(store->GetFloat("Level"), 2.5f);
  EXPECT_EQ(store->GetString("Level", "none"), "none");
  EXPECT_TRUE(store->HasKey("Level"));
}

TEST(PrefsStore, DeleteKeyAndDeleteAll) {
  auto store = PrefsStore::InMemory();
  store->SetInt("Cash", 10);
  store->SetString("Mode", "Snow");
  store->SetInt("", 1);  // an empty key is a key like any other

  store->DeleteKey("Cash");
  // Deleting a key that was never set is allowed and disturbs nothing else.
  store->DeleteKey("never set");
  EXPECT_FALSE(store->HasKey("Cash"));
  EXPECT_EQ(store->GetInt("Cash"), 0);
  EXPECT_EQ(store->GetString("Mode"), "Snow");
  EXPECT_TRUE(store->HasKey(""));

  store->DeleteAll();
  EXPECT_FALSE(store->HasKey("Mode"));
  EXPECT_FALSE(store->HasKey(""));
}

TEST(PrefsStore, EveryWriteIsTraced) {
  // Must exist before the first write, since its constructor installs the trace sink that collects
  // the lines.
  testing::PrefsCapture capture;
  auto store = PrefsStore::InMemory();
  store->SetInt("Cash", -30500);
  store->SetFloat("Volume", 0.1f);
  store->SetString("PlayerName", "Tavvi = me");
  store->SetString("Controls", "");
  store->DeleteKey("Cash");  // not a write of a value
  EXPECT_EQ(capture.prefs, (std::vector<std::string>{"Cash=-30500", "Volume=0.1",
                                                     "PlayerName=Tavvi = me", "Controls="}));
}

TEST(PrefsStore, FloatsTraceShortAndReadBack) {
  struct Case {
    float value;
    const char* text;
  };
  // The texts are the shortest that still identify the float: the smallest denormal is about
  // 1.4e-45, yet "1e-45" is enough to read back as it. 16777216 is 2 to the power 24 and is
  // written out without an exponent.
  const Case cases[] = {
      {0.1f, "0.1"},       {1.0f, "1"},      {-2.5f, "-2.5"},
      {1e-7f, "1e-07"},    {3e38f, "3e+38"}, {0.0f, "0"},
      {16777216.0f, "16777216"},
      {std::numeric_limits<float>::denorm_min(), "1e-45"},
  };
  for (const Case& c : cases) {
    std::string text = PrefsStore::FormatValue(c.value);
    EXPECT_EQ(text, c.text);
    float back = 0;
    std::from_chars(text.data(), text.data() + text.size(), back);
    // Exact equality is intended: a text that loses even the last bit of the float fails here.
    EXPECT_EQ(back, c.value) << text;
  }
  EXPECT_EQ(PrefsStore::FormatValue(std::numeric_limits<int>::min()), "-2147483648");
}

}  // namespace
}  // namespace kl
