/*
 * Checks where the data folder is placed, how it is created and which file names it accepts.
 * Resolve takes the override and the environment values as arguments, so its rules are tested
 * without touching the real environment. Open and PathOf work on a real temporary folder.
 */
#include "platform/storage/DataFolder.h"

#include <gtest/gtest.h>

#include <fstream>

#include "tests/platform/storage/TempDir.h"

namespace kl {
namespace {

TEST(DataFolder, ResolvesOverrideThenXdgThenHome) {
  struct Case {
    const char* overrideDir;
    const char* xdg;
    const char* home;
    const char* expected;
  };
  // An override wins and is normalised, so "/srv/game/../data/" becomes "/srv/data/" with its
  // trailing slash kept. An empty or relative XDG value is passed over in favour of home, and with
  // no absolute home either the result is an empty path.
  const Case cases[] = {
      {"/srv/game", "/xdg", "/home/u", "/srv/game"},
      {"/srv/game/../data/", nullptr, nullptr, "/srv/data/"},
      {"", "/xdg", "/home/u", "/xdg/kerbline"},
      {"", nullptr, "/home/u", "/home/u/.local/share/kerbline"},
      {"", "", "/home/u", "/home/u/.local/share/kerbline"},
      {"", "relative/xdg", "/home/u", "/home/u/.local/share/kerbline"},
      {"", nullptr, "relative-home", ""},
      {"", nullptr, nullptr, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DataFolder::Resolve(c.overrideDir, c.xdg, c.home).string(), c.expected)
        << "override='" << c.overrideDir << "'";
  }
}

TEST(DataFolder, RelativeOverrideBecomesAbsolute) {
  std::filesystem::path resolved = DataFolder::Resolve("saves", nullptr, nullptr);
  EXPECT_TRUE(resolved.is_absolute());
  EXPECT_EQ(resolved.filename(), "saves");
}

TEST(DataFolder, OpenCreatesMissingParents) {
  testing::TempDir tmp;
  std::filesystem::path wanted = tmp / "a/b/kerbline";
  std::string error;
  std::optional<DataFolder> folder = DataFolder::Open(wanted.string(), error);
  ASSERT_TRUE(folder) << error;
  EXPECT_EQ(folder->Root(), wanted);
  EXPECT_TRUE(std::filesystem::is_directory(wanted));

  // Opening an existing folder again is fine.
  EXPECT_TRUE(DataFolder::Open(wanted.string(), error)) << error;
}

TEST(DataFolder, OpenExplainsWhenTheFolderCannotBeMade) {
  testing::TempDir tmp;
  std::ofstream(tmp / "plain-file") << "x";
  // The first name is itself a file, the second needs a file as its parent; neither can become a
  // folder.
  for (const char* name : {"plain-file", "plain-file/inside"}) {
    std::string error;
    EXPECT_FALSE(DataFolder::Open((tmp / name).string(), error)) << name;
    EXPECT_NE(error.find("plain-file"), std::string::npos) << error;
  }
}

TEST(DataFolder, PathOfRefusesNamesThatEscape) {
  testing::TempDir tmp;
  std::string error;
  std::optional<DataFolder> folder = DataFolder::Open(tmp.Path().string(), error);
  ASSERT_TRUE(folder) << error;

  struct Case {
    std::string_view name;
    bool allowed;
  };
  // Only a whole ".." component is refused, so "a..b" passes. "cache/.." is refused although it
  // stays inside, since it names the root itself. The explicit length 3 keeps the zero byte in the
  // last name, which would otherwise end at "a".
  const Case cases[] = {
      {"prefs.sqlite", true},
      {"cache/promo/icon.png", true},
      {"..hidden", true},
      {"a..b", true},
      {"", false},
      {"/etc/passwd", false},
      {"..", false},
      {"../prefs.sqlite", false},
      {"cache/../../x", false},
      {"cache/..", false},
      {std::string_view("a\0b", 3), false},
  };
  for (const Case& c : cases) {
    std::optional<std::filesystem::path> path = folder->PathOf(c.name);
    EXPECT_EQ(path.has_value(), c.allowed) << "'" << c.name << "'";
    if (path) {
      EXPECT_EQ(*path, tmp.Path() / c.name);
    }
  }
}

}  // namespace
}  // namespace kl
