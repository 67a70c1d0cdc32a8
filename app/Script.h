#pragma once
// Automation scripts: one command a line, '#' starts a comment. A script is parsed
// whole before anything runs; the runner then executes commands at the start of
// frames, pausing on wait/frames/hold until enough frames have passed.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kl {
class Engine;
}

namespace kl::app {

struct Command {
  int line = 0;
  std::string name;
  std::vector<std::string> args;   // already split per the command's shape
  double number[4] = {0, 0, 0, 0}; // numeric arguments, in their command's range
};

struct ScriptParse {
  std::vector<Command> commands;
  std::string error;  // "script line N: ..." when the script is malformed
};

// The text of a script file, or nullopt with the reason in `why`. Only a regular file of
// at most a few megabytes is read: a FIFO or a device (/dev/zero) would never end.
std::optional<std::string> ReadScriptFile(const std::string& path, std::string& why);

// A leading UTF-8 byte order mark is skipped. Numbers must lie in their command's
// range (finite, a wait of a day at most): see README.
ScriptParse ParseScript(const std::string& text);

// "script line N: no scene named 'X'" for the first `load` of a scene `known` turns
// away, or "" when every scene is known.
std::string FindUnknownScene(const std::vector<Command>& commands,
                             const std::function<bool(const std::string&)>& known);

enum class FingerStep { Down, Move, Up };

// What the runner asks of the running game; the app implements it. Presses and keys go
// in as a player's do, through the next frame's input, so they meet what a player's
// meet: an advert on screen, a panel opened over a button.
class ScriptHost {
 public:
  virtual ~ScriptHost() = default;
  // Each returns an empty string on success or the reason it failed.
  // Where a player would press the button `target` (a hierarchy path, or the name or
  // label of one active button): the centre of its rect on screen. Fails when nothing
  // of it can be pressed there now.
  virtual std::string Locate(const std::string& target, float& x, float& y) = 0;
  // One step of one finger on the screen, in screen pixels.
  virtual void Finger(FingerStep step, float x, float y) = 0;
  virtual std::string Key(const std::string& name, bool down) = 0;
  virtual std::string Axis(const std::string& name, float value) = 0;
  virtual std::string Screenshot(const std::string& file) = 0;
  // The active hierarchy, one object a line.
  virtual std::string Tree() = 0;
  // The text shown at a hierarchy path, or nullopt-like failure in `error`.
  virtual std::string TextAt(const std::string& path, std::string& error) = 0;
};

class ScriptRunner {
 public:
  // What runs one command; the table of commands in Script.cpp holds one per command.
  using Handler = void (ScriptRunner::*)(const Command&);

  ScriptRunner(std::vector<Command> commands, Engine& engine, ScriptHost& host);

  // Runs the commands due at the start of this frame. A press (click, touch, drag) is
  // one finger step a frame, as a player's arrives: a tap goes down in one frame and up
  // in the next; a drag moves in ten frames between. The script goes on in the frame
  // in which the interface has seen the release.
  void BeginFrame();
  bool finished() const { return finished_; }
  // 0 when every command ran, 1 after a failed expectation or action, 2 when a command
  // could not be carried out as written (an unknown scene, a screenshot headless).
  int exitCode() const { return exitCode_; }

 private:
  friend struct CommandTable;
  void Run(const Command& c);
  // The handlers, one per command (expect-active and expect-inactive share one).
  void Wait(const Command& c);
  void Frames(const Command& c);
  void Click(const Command& c);
  void KeyPress(const Command& c);
  void Hold(const Command& c);
  void Axis(const Command& c);
  void Touch(const Command& c);
  void Drag(const Command& c);
  void PrefInt(const Command& c);
  void PrefFloat(const Command& c);
  void PrefString(const Command& c);
  void Load(const Command& c);
  void Move(const Command& c);
  void Tree(const Command& c);
  void ExpectActive(const Command& c);
  void ExpectPref(const Command& c);
  void ExpectText(const Command& c);
  void Screenshot(const Command& c);
  void Quit(const Command& c);
  // Fails the command with `error` unless it is empty.
  void Check(const Command& c, const std::string& error);
  struct Step {
    FingerStep step;
    float x, y;
  };
  void Press(std::vector<Step> steps);
  void NextStep();
  void Fail(const Command& c, const std::string& why);       // exit 1
  void Malformed(const Command& c, const std::string& why);  // exit 2

  std::vector<Command> commands_;
  Engine& engine_;
  ScriptHost& host_;
  size_t next_ = 0;
  double waitUntil_ = -1;            // unscaled time
  long long waitFrames_ = 0;
  std::vector<std::string> releaseNextFrame_;
  std::vector<Step> gesture_;  // finger steps still to send, one a frame
  size_t gestureNext_ = 0;
  struct Held {
    std::string key;
    double until;
  };
  std::vector<Held> held_;
  bool finished_ = false;
  int exitCode_ = 0;
};

}  // namespace kl::app
