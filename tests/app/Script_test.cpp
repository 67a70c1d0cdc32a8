/*
 * Parses small scripts into commands or one error that carries a line number, then plays parsed
 * commands against an Engine. The parsing tests call ParseScript alone and look at its commands
 * and error. The playing tests go through RunScript, which lets the engine's input hook drive a
 * ScriptRunner frame by frame. RecordingHost stands in for the game and notes calls with the frame
 * they came in, so the expected lists read as timelines.
 */
#include <gtest/gtest.h>

#include "app/Script.h"

#include "platform/engine/Engine.h"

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
  // Both checks stop the test on failure, because the lines below index into the commands. Nine
  // lines give seven commands: the comment line and the blank one give none.
  ASSERT_EQ(p.error, "");
  ASSERT_EQ(p.commands.size(), 7u);
  EXPECT_EQ(p.commands[0].args[0], "Game Play");
  EXPECT_EQ(p.commands[1].args[0], "Level");
  EXPECT_EQ(p.commands[1].number[0], 3);
  EXPECT_EQ(p.commands[1].line, 4);
  // The three numbers are taken from the end of the line, so the 1 before them stays in the name.
  EXPECT_EQ(p.commands[2].args[0], "Vehicles/Vehicle 1");
  EXPECT_EQ(p.commands[2].number[2], -2);
  // The quotes end the first name, and what follows is one more argument. Comparing whole vectors
  // also pins how many arguments there are.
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
      {"wait -1\n", "script line 1: wait needs seconds from 0 to 86400, not '-1'"},
      {"frames 1.5\n", "script line 1: frames needs a whole number of frames from 0 to 5184000, not '1.5'"},
      {"pref-int Level\n", "script line 1: pref-int needs a name and 1 number"},
      {"pref-int Level 2.5\n", "script line 1: pref-int needs a whole number from -2147483648 to 2147483647, not '2.5'"},
      {"click\n", "script line 1: click needs an argument"},
      {"quit now\n", "script line 1: quit takes no arguments"},
      {"expect-text \"Canvas/HUD 1:0\n", "script line 1: unclosed quote"},
      {"touch 1\n", "script line 1: touch needs 2 numbers"},
      {"key escape\nkey nosuchkey\n", "script line 2: key: no key named 'nosuchkey'"},
      {"key Up\n", "script line 1: key: no key named 'Up'"},
      {"hold space bar 1\n", "script line 1: hold: no key named 'space bar'"},
  };
  for (const Case& c : cases) {
    auto p = ParseScript(c.text);
    EXPECT_EQ(p.error, c.error) << c.text;
    // One bad line discards the good ones before it: in the first case "wait 1" is valid, yet no
    // command comes back.
    EXPECT_TRUE(p.commands.empty());
  }
}

// Numbers that would make a run endless, do nothing, or overflow the conversion that
// uses them are malformed like any other bad line.
TEST(Script, NumbersOutsideTheirCommandsRangeAreMalformed) {
  struct Case {
    const char* text;
    const char* error;
  };
  // NaN compares false with every bound, so a check that only asks "too low or too high?" would
  // let it through; hence the nan rows. 9000000000000000000 still fits a signed 64-bit integer and
  // 1e19 does not, so both sides of that conversion are covered.
  const Case cases[] = {
      {"wait inf\n", "wait needs seconds from 0 to 86400, not 'inf'"},
      {"wait nan\n", "wait needs seconds from 0 to 86400, not 'nan'"},
      {"wait 1e300\n", "wait needs seconds from 0 to 86400, not '1e300'"},
      {"wait 86400.5\n", "wait needs seconds from 0 to 86400, not '86400.5'"},
      {"hold up infinity\n", "hold needs seconds from 0 to 86400, not 'infinity'"},
      {"frames 9000000000000000000\n", "frames needs a whole number of frames from 0 to 5184000, not '9000000000000000000'"},
      {"frames 1e19\n", "frames needs a whole number of frames from 0 to 5184000, not '1e19'"},
      {"frames -nan\n", "frames needs a whole number of frames from 0 to 5184000, not '-nan'"},
      {"pref-int Cash 2147483648\n", "pref-int needs a whole number from -2147483648 to 2147483647, not '2147483648'"},
      {"pref-int Cash -1e10\n", "pref-int needs a whole number from -2147483648 to 2147483647, not '-1e10'"},
      {"pref-float Speed 1e39\n", "pref-float needs a number a float holds (at most 3.4e38 either way), not '1e39'"},
      {"pref-float Speed nan\n", "pref-float needs a number a float holds (at most 3.4e38 either way), not 'nan'"},
      {"axis Vertical 1.5\n", "axis needs a value from -1 to 1, not '1.5'"},
      {"axis Vertical nan\n", "axis needs a value from -1 to 1, not 'nan'"},
      {"touch 1e300 5\n", "touch needs screen pixels from -100000 to 100000, not '1e300'"},
      {"drag 0 0 0 -inf\n", "drag needs screen pixels from -100000 to 100000, not '-inf'"},
      {"move Vehicle 0 1e300 0\n", "move needs metres from -1000000 to 1000000, not '1e300'"},
  };
  for (const Case& c : cases) {
    auto p = ParseScript(std::string("frames 1\n") + c.text);
    EXPECT_EQ(p.error, std::string("script line 2: ") + c.error) << c.text;
    EXPECT_TRUE(p.commands.empty()) << c.text;
  }
  // The ends of each range are in it.
  auto edges = ParseScript("wait 86400\nframes 5184000\npref-int A -2147483648\npref-int B 2147483647\n"
                           "axis Vertical -1\ndrag -100000 0 100000 0\nframes 0\n");
  EXPECT_EQ(edges.error, "");
  EXPECT_EQ(edges.commands.size(), 7u);
  EXPECT_EQ(edges.commands[5].number[3], 0);
  EXPECT_EQ(edges.commands[5].number[2], 100000);
}

TEST(Script, AByteOrderMarkBeforeTheFirstCommandIsSkipped) {
  // A hex escape swallows all hex digits after it, so the word behind \xBF must not start with
  // one: "wait" works, "drag" would need the literal split in two.
  auto p = ParseScript("\xEF\xBB\xBFwait 1\nquit\n");
  ASSERT_EQ(p.error, "");
  ASSERT_EQ(p.commands.size(), 2u);
  EXPECT_EQ(p.commands[0].name, "wait");
  // Anywhere else it is part of a word, as any other bytes are.
  EXPECT_EQ(ParseScript("wait 1\n\xEF\xBB\xBFquit\n").error, "script line 2: unknown command '\xEF\xBB\xBFquit'");
}

TEST(Script, LoadsOfUnknownScenesAreFoundBeforeAnythingRuns) {
  auto p = ParseScript("load Selection\nwait 1\nload Nowhere\nload Elsewhere\n");
  // An unknown scene is not a parse error. ParseScript knows no scenes; FindUnknownScene asks the
  // predicate it is given.
  ASSERT_EQ(p.error, "");
  auto known = [](const std::string& name) { return name == "Selection"; };
  // Of the two unknown scenes the first is reported, with its line in the script and not its place
  // among the loads.
  EXPECT_EQ(FindUnknownScene(p.commands, known), "script line 3: no scene named 'Nowhere'");
  EXPECT_EQ(FindUnknownScene(ParseScript("load Selection\n").commands, known), "");
}

// Records what the runner hands the game, by frame (the engine counts from 1).
class RecordingHost : public ScriptHost {
 public:
  explicit RecordingHost(Engine& engine) : engine_(engine) {}
  // An empty string means success and other text is the error. "Covered" is the one target that
  // fails; the rest land on 10,20, the point the click test expects.
  std::string Locate(const std::string& target, float& x, float& y) override {
    if (target == "Covered") return "button 'Covered' is covered by 'Canvas/Panel'";
    x = 10;
    y = 20;
    return {};
  }
  void Finger(FingerStep step, float x, float y) override {
    // Indexed by the value of FingerStep, so the order here must follow the enum's.
    const char* names[] = {"down", "move", "up"};
    Note(std::string(names[static_cast<int>(step)]) + " " + std::to_string(static_cast<int>(x)) + "," +
         std::to_string(static_cast<int>(y)));
  }
  std::string Key(const std::string& name, bool down) override {
    Note((down ? "press " : "release ") + name);
    return {};
  }
  // Axis, Screenshot and TextAt succeed without a note, so a script that uses them leaves no trace
  // in the list.
  std::string Axis(const std::string&, float) override { return {}; }
  std::string Screenshot(const std::string&) override { return {}; }
  std::string Tree() override {
    Note("tree");  // a command that marks when the script went on
    return {};
  }
  std::string TextAt(const std::string&, std::string&) override { return {}; }

  void Note(const std::string& what) { seen.push_back(std::to_string(engine_.frameCount()) + ": " + what); }
  std::vector<std::string> seen;

 private:
  // Not owned: the engine must outlive the host, as it does in RunScript, where it is declared
  // first.
  Engine& engine_;
};

std::vector<std::string> RunScript(const std::string& script, int* exitCode = nullptr) {
  Engine engine;
  RecordingHost host(engine);
  ScriptParse parse = ParseScript(script);
  // A fatal assertion needs a function that returns void, so this one only records the failure and
  // goes on.
  EXPECT_EQ(parse.error, "");
  ScriptRunner runner(parse.commands, engine, host);
  engine.SetInputHook([&] { runner.BeginFrame(); });
  // The cap ends a script that never finishes. The longest one here reaches its last command in
  // frame 13; a script needing more than 40 frames would be cut short.
  for (int i = 0; i < 40 && !runner.finished(); ++i) engine.Tick(1.0 / 60.0);
  if (exitCode) *exitCode = runner.exitCode();
  return host.seen;
}

// A press reaches the game one finger step a frame, as a player's does, and the script
// goes on in the frame after the last step, once the interface has seen it.
TEST(ScriptRunner, PressesAreOneFingerStepAFrame) {
  // The first tree and the finger going down share frame 1, so a command that needs no waiting
  // lets the next one start in the same frame.
  EXPECT_EQ(RunScript("tree\nclick Play\ntree\n"),
            (std::vector<std::string>{"1: tree", "1: down 10,20", "2: up 10,20", "3: tree"}));
  EXPECT_EQ(RunScript("touch 5 6\ntouch 7 8\ntree\n"),
            (std::vector<std::string>{"1: down 5,6", "2: up 5,6", "3: down 7,8", "4: up 7,8", "5: tree"}));
  std::vector<std::string> drag = RunScript("drag 0 0 100 50\ntree\n");
  // One down, ten moves, one up and the tree make 13 notes. Each move covers a tenth of the way,
  // so the first is at 10,5.
  ASSERT_EQ(drag.size(), 13u);
  EXPECT_EQ(drag.front(), "1: down 0,0");
  EXPECT_EQ(drag[1], "2: move 10,5");
  EXPECT_EQ(drag[10], "11: move 100,50");
  EXPECT_EQ(drag[11], "12: up 100,50");
  EXPECT_EQ(drag[12], "13: tree");
}

TEST(ScriptRunner, AClickThatCannotLandFailsWithoutPressing) {
  int exitCode = 0;
  // The missing tree note shows that the script stops at the first command that fails.
  EXPECT_EQ(RunScript("click Covered\ntree\n", &exitCode), std::vector<std::string>{});
  EXPECT_EQ(exitCode, 1);
}

}  // namespace
}  // namespace kl::app
