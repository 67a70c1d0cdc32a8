#include <gtest/gtest.h>

#include "app/Script.h"

namespace kl::app {
namespace {

TEST(Script, ParsesCommandsWithNamesThatHoldSpaces) {
  auto p = ParseScript(
      "# a comment\n"
      "load Game Play\n"
      "\n"
      "pref-int Level 3   # trailing comment\n"
      "move Vehicles/Vehicle 1 1.5 0 -2\n"
      "expect-text \"Canvas/HUD/Time\" 1:0\n"
      "expect-pref \"My Key\" some text\n"
      "drag 1 2 3 4\n"
      "quit\n");
  ASSERT_EQ(p.error, "");
  ASSERT_EQ(p.commands.size(), 7u);
  EXPECT_EQ(p.commands[0].args[0], "Game Play");
  EXPECT_EQ(p.commands[1].args[0], "Level");
  EXPECT_EQ(p.commands[1].number[0], 3);
  EXPECT_EQ(p.commands[1].line, 4);
  EXPECT_EQ(p.commands[2].args[0], "Vehicles/Vehicle 1");
  EXPECT_EQ(p.commands[2].number[2], -2);
  EXPECT_EQ(p.commands[3].args, (std::vector<std::string>{"Canvas/HUD/Time", "1:0"}));
  EXPECT_EQ(p.commands[4].args, (std::vector<std::string>{"My Key", "some text"}));
}

TEST(Script, MalformedLinesAreReportedWithTheirNumber) {
  struct Case {
    const char* text;
    const char* error;
  };
  const Case cases[] = {
      {"wait 1\nfly away\n", "script line 2: unknown command 'fly'"},
      {"wait\n", "script line 1: wait needs 1 number"},
      {"wait soon\n", "script line 1: 'soon' is not a number"},
      {"wait -1\n", "script line 1: seconds cannot be negative"},
      {"frames 1.5\n", "script line 1: frames needs a whole number of frames"},
      {"pref-int Level\n", "script line 1: pref-int needs a name and 1 number"},
      {"pref-int Level 2.5\n", "script line 1: pref-int needs a whole number"},
      {"click\n", "script line 1: click needs an argument"},
      {"quit now\n", "script line 1: quit takes no arguments"},
      {"expect-text \"Canvas/HUD 1:0\n", "script line 1: unclosed quote"},
      {"touch 1\n", "script line 1: touch needs 2 numbers"},
  };
  for (const Case& c : cases) {
    auto p = ParseScript(c.text);
    EXPECT_EQ(p.error, c.error) << c.text;
    EXPECT_TRUE(p.commands.empty());
  }
}

}  // namespace
}  // namespace kl::app
