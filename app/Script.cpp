#include "app/Script.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <span>
#include <sstream>
#include <string_view>

#include <SDL.h>

#include "platform/engine/Engine.h"
#include "platform/input/InputSdl.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/storage/WholeFile.h"

namespace kl::app {
namespace {

// Splits on blanks; "double quotes" keep blanks inside one token.
bool Tokenise(const std::string& line, std::vector<std::string>& out, std::string& error) {
  std::string token;
  // `any` records that a token has begun even if it holds no characters, so "" in quotes gives an
  // empty argument and a run of blanks gives none.
  bool quoted = false, any = false;
  for (char ch : line) {
    if (ch == '"') {
      // A quote only switches the mode and does not end the token: ab"c d"e is the single token
      // abc de.
      quoted = !quoted;
      any = true;
    } else if (!quoted && (ch == ' ' || ch == '\t')) {
      if (any) out.push_back(token);
      token.clear();
      any = false;
    } else {
      token += ch;
      any = true;
    }
  }
  if (quoted) {
    error = "unclosed quote";
    return false;
  }
  if (any) out.push_back(token);
  return true;
}

// Any number the text spells, "inf" and "nan" included: the ranges below turn those away.
bool ToNumber(const std::string& s, double& out) {
  // The number has to fill the token: "1.5" passes, "1.5s" and "+1" do not.
  const char* end = s.data() + s.size();
  auto [p, ec] = std::from_chars(s.data(), end, out);
  return ec == std::errc() && p == end;
}

// Puts back single blanks, so several blanks between unquoted words become one; quotes keep them
// as written.
std::string Join(const std::vector<std::string>& t, size_t from, size_t to) {
  std::string out;
  for (size_t i = from; i < to; ++i) out += (i > from ? " " : "") + t[i];
  return out;
}

// How the tokens after the name are shared out. Numbers stand last, which lets the text before
// them contain blanks without quotes.
enum class Shape {
  None,        // quit, tree
  Text,        // click TARGET, load SCENE, key NAME, expect-active PATH, screenshot FILE
  TextNumbers, // pref-int KEY N, move PATH X Y Z, hold NAME S, axis NAME V
  Numbers,     // wait S, frames N, touch X Y, drag X Y X2 Y2
  TextText,    // pref-string KEY TEXT, expect-pref KEY VALUE, expect-text PATH TEXT
};

// What a command's numbers may be. The limits keep a run finite (a wait of a day at
// most) and every later conversion to int, long long or float defined.
struct NumberRange {
  // Both ends are allowed values.
  double least, most;
  bool whole;
  const char* what;  // "wait needs <what>, not '…'"
};

constexpr double kDay = 24 * 60 * 60;
constexpr NumberRange kNoNumbers{0, 0, false, ""};
constexpr NumberRange kSeconds{0, kDay, false, "seconds from 0 to 86400"};
// The upper limit is a day at 60 frames a second: 86400 * 60 = 5184000.
constexpr NumberRange kFrames{0, kDay * 60, true, "a whole number of frames from 0 to 5184000"};
constexpr NumberRange kAxisValue{-1, 1, false, "a value from -1 to 1"};
constexpr NumberRange kPixels{-1e5, 1e5, false, "screen pixels from -100000 to 100000"};
constexpr NumberRange kMetres{-1e6, 1e6, false, "metres from -1000000 to 1000000"};
// A double holds every int exactly, so the limits and the whole-number test lose nothing.
constexpr NumberRange kInt{std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), true,
                           "a whole number from -2147483648 to 2147483647"};
constexpr NumberRange kFloat{-std::numeric_limits<float>::max(), std::numeric_limits<float>::max(), false,
                             "a number a float holds (at most 3.4e38 either way)"};

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// A name the keyboard can send (SDL's key names in lower case, as the game reads them):
// a key nothing can press would make a script that passes without testing anything.
bool IsKeyName(const std::string& name) {
  const SDL_Keycode key = SDL_GetKeyFromName(name.c_str());
  return key != SDLK_UNKNOWN && InputSdl::KeyName(key) == name;
}

}  // namespace

// Every command: how its line reads and what runs it. The runner's handlers are its
// own, so the table is its friend.
struct CommandShape {
  const char* name;
  Shape shape;
  int numbers;  // how many numeric arguments
  NumberRange range;
  ScriptRunner::Handler run;
};

struct CommandTable {
  static std::span<const CommandShape> Rows() {
    using R = ScriptRunner;
    static constexpr CommandShape kRows[] = {
        {"wait", Shape::Numbers, 1, kSeconds, &R::Wait},
        {"frames", Shape::Numbers, 1, kFrames, &R::Frames},
        {"click", Shape::Text, 0, kNoNumbers, &R::Click},
        {"key", Shape::Text, 0, kNoNumbers, &R::KeyPress},
        {"hold", Shape::TextNumbers, 1, kSeconds, &R::Hold},
        {"axis", Shape::TextNumbers, 1, kAxisValue, &R::Axis},
        {"touch", Shape::Numbers, 2, kPixels, &R::Touch},
        {"drag", Shape::Numbers, 4, kPixels, &R::Drag},
        {"pref-int", Shape::TextNumbers, 1, kInt, &R::PrefInt},
        {"pref-float", Shape::TextNumbers, 1, kFloat, &R::PrefFloat},
        {"pref-string", Shape::TextText, 0, kNoNumbers, &R::PrefString},
        {"load", Shape::Text, 0, kNoNumbers, &R::Load},
        {"move", Shape::TextNumbers, 3, kMetres, &R::Move},
        {"tree", Shape::None, 0, kNoNumbers, &R::Tree},
        {"expect-active", Shape::Text, 0, kNoNumbers, &R::ExpectActive},
        {"expect-inactive", Shape::Text, 0, kNoNumbers, &R::ExpectActive},
        {"expect-pref", Shape::TextText, 0, kNoNumbers, &R::ExpectPref},
        {"expect-text", Shape::TextText, 0, kNoNumbers, &R::ExpectText},
        {"screenshot", Shape::Text, 0, kNoNumbers, &R::Screenshot},
        {"quit", Shape::None, 0, kNoNumbers, &R::Quit},
    };
    return kRows;
  }
  static const CommandShape* Find(std::string_view name) {
    for (const CommandShape& s : Rows())
      if (name == s.name) return &s;
    return nullptr;
  }
};

std::optional<std::string> ReadScriptFile(const std::string& path, std::string& why) {
  // Far above any script written by hand or generated for a long run.
  constexpr std::size_t kMaxScriptBytes = 8u << 20;
  ReadResult read = WholeFile::Read(path, {.maxBytes = kMaxScriptBytes, .followLinks = true});
  if (!read.ok) {
    why = read.reason;
    return std::nullopt;
  }
  return std::string(read.Text());
}

ScriptParse ParseScript(const std::string& text) {
  ScriptParse result;
  // Editors that save UTF-8 with a byte order mark put it before the first command.
  std::istringstream in(text.starts_with(kByteOrderMark) ? text.substr(kByteOrderMark.size()) : text);
  std::string raw;
  int lineNo = 0;
  auto fail = [&](const std::string& why) {
    result.error = "script line " + std::to_string(lineNo) + ": " + why;
    result.commands.clear();
    return result;
  };
  while (std::getline(in, raw)) {
    ++lineNo;
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    std::vector<std::string> t;
    std::string error;
    // A '#' outside quotes starts a comment.
    bool quoted = false;
    for (size_t i = 0; i < raw.size(); ++i) {
      if (raw[i] == '"') quoted = !quoted;
      if (raw[i] == '#' && !quoted) {
        raw.resize(i);
        break;
      }
    }
    if (!Tokenise(raw, t, error)) return fail(error);
    if (t.empty()) continue;
    const CommandShape* shape = nullptr;
    shape = CommandTable::Find(t[0]);
    if (!shape) return fail("unknown command '" + t[0] + "'");
    Command c;
    c.line = lineNo;
    c.name = t[0];
    size_t argc = t.size() - 1;
    switch (shape->shape) {
      case Shape::None:
        if (argc != 0) return fail(c.name + " takes no arguments");
        break;
      case Shape::Text:
        if (argc == 0) return fail(c.name + " needs an argument");
        c.args.push_back(Join(t, 1, t.size()));
        break;
      case Shape::TextText:
        if (argc < 2) return fail(c.name + " needs a name and a value");
        c.args.push_back(t[1]);
        c.args.push_back(Join(t, 2, t.size()));
        break;
      case Shape::Numbers:
      case Shape::TextNumbers: {
        size_t n = static_cast<size_t>(shape->numbers);
        bool withText = shape->shape == Shape::TextNumbers;
        if (withText ? argc < n + 1 : argc != n)
          return fail(c.name + " needs " + (withText ? "a name and " : "") + std::to_string(n) +
                      (n == 1 ? " number" : " numbers"));
        size_t first = t.size() - n;
        const NumberRange& range = shape->range;
        for (size_t i = 0; i < n; ++i) {
          const std::string& token = t[first + i];
          double& v = c.number[i];
          if (!ToNumber(token, v)) return fail("'" + token + "' is not a number");
          // Written so that NaN fails too; the whole-number test needs the range first.
          if (!(v >= range.least && v <= range.most) || (range.whole && std::floor(v) != v))
            return fail(c.name + " needs " + range.what + ", not '" + token + "'");
        }
        if (withText) c.args.push_back(Join(t, 1, first));
        break;
      }
    }
    if ((c.name == "key" || c.name == "hold") && !IsKeyName(c.args[0]))
      return fail(c.name + ": no key named '" + c.args[0] + "'");
    result.commands.push_back(std::move(c));
  }
  return result;
}

// Reports the first load of a scene that `known` turns down, or "" if there is none. args[0]
// exists because a load without an argument does not parse.
std::string FindUnknownScene(const std::vector<Command>& commands,
                             const std::function<bool(const std::string&)>& known) {
  for (const Command& c : commands)
    if (c.name == "load" && !known(c.args[0]))
      return "script line " + std::to_string(c.line) + ": no scene named '" + c.args[0] + "'";
  return {};
}

ScriptRunner::ScriptRunner(std::vector<Command> commands, Engine& engine, ScriptHost& host)
    : commands_(std::move(commands)), engine_(engine), host_(host) {}

// For an expectation that does not hold. It only marks the script as finished; Run still has to
// return, and BeginFrame's loop then stops.
void ScriptRunner::Fail(const Command& c, const std::string& why) {
  std::printf("expect failed: line %d: %s\n", c.line, why.c_str());
  std::fflush(stdout);
  exitCode_ = 1;
  finished_ = true;
}

// For a command that cannot be carried out here, as opposed to a game that behaves differently
// from what the script expects.
void ScriptRunner::Malformed(const Command& c, const std::string& why) {
  std::printf("script line %d: %s\n", c.line, why.c_str());
  std::fflush(stdout);
  exitCode_ = 2;
  finished_ = true;
}

void ScriptRunner::BeginFrame() {
  // Comes before the check of finished_, so keys are let go even after the script has ended.
  for (const std::string& key : releaseNextFrame_) host_.Key(key, false);
  releaseNextFrame_.clear();
  double now = engine_.unscaledTime();
  std::erase_if(held_, [&](const Held& h) {
    // The small slack is for rounding: sixty steps of 1/60 s may add up to slightly less than 1,
    // which would cost one more frame.
    if (now + 1e-9 < h.until) return false;
    host_.Key(h.key, false);
    return true;
  });
  if (finished_) return;
  // One step a frame, and no command runs until the gesture is through.
  if (gestureNext_ < gesture_.size()) return NextStep();
  // Counts down from the frame after the command. With frames 3 run in frame 10, the count is 2 in
  // frame 11, 1 in frame 12 and 0 in frame 13, where the script goes on.
  if (waitFrames_ > 0) {
    --waitFrames_;
    if (waitFrames_ > 0) return;
  }
  if (waitUntil_ >= 0) {
    if (now + 1e-9 < waitUntil_) return;
    waitUntil_ = -1;
  }
  // Commands that do not wait all run within this frame, so a pref-int followed by an expect-pref
  // needs no pause between them.
  while (next_ < commands_.size() && !finished_) {
    const Command& c = commands_[next_++];
    Run(c);
    if (waitFrames_ > 0 || waitUntil_ >= 0 || gestureNext_ < gesture_.size()) return;
  }
  // A wait or gesture returns above, so a script that ends with one is finished only when it is
  // over.
  if (next_ >= commands_.size()) finished_ = true;
}

// Sends the first step at once and leaves the rest to BeginFrame. `steps` must not be empty, since
// NextStep reads an entry without checking.
void ScriptRunner::Press(std::vector<Step> steps) {
  gesture_ = std::move(steps);
  gestureNext_ = 0;
  NextStep();
}

void ScriptRunner::NextStep() {
  const Step& s = gesture_[gestureNext_++];
  host_.Finger(s.step, s.x, s.y);
  // The interface sees this step in the next frame's input; the script goes on after it.
  if (gestureNext_ == gesture_.size()) waitFrames_ = 1;
}

void ScriptRunner::Run(const Command& c) {
  // Only parsed commands reach here, and the parser knows no name the table lacks.
  if (const CommandShape* shape = CommandTable::Find(c.name)) (this->*shape->run)(c);
}

void ScriptRunner::Check(const Command& c, const std::string& error) {
  if (!error.empty()) Fail(c, c.name + " " + c.args[0] + ": " + error);
}

void ScriptRunner::Wait(const Command& c) { waitUntil_ = engine_.unscaledTime() + c.number[0]; }

void ScriptRunner::Frames(const Command& c) { waitFrames_ = static_cast<long long>(c.number[0]); }

void ScriptRunner::Click(const Command& c) {
  float x = 0, y = 0;
  const std::string error = host_.Locate(c.args[0], x, y);
  if (!error.empty()) return Check(c, error);
  Press({{FingerStep::Down, x, y}, {FingerStep::Up, x, y}});
}

void ScriptRunner::KeyPress(const Command& c) {
  Check(c, host_.Key(c.args[0], true));
  releaseNextFrame_.push_back(c.args[0]);
}

void ScriptRunner::Hold(const Command& c) {
  Check(c, host_.Key(c.args[0], true));
  held_.push_back({c.args[0], engine_.unscaledTime() + c.number[0]});
}

void ScriptRunner::Axis(const Command& c) { Check(c, host_.Axis(c.args[0], static_cast<float>(c.number[0]))); }

void ScriptRunner::Touch(const Command& c) {
  const float x = static_cast<float>(c.number[0]), y = static_cast<float>(c.number[1]);
  Press({{FingerStep::Down, x, y}, {FingerStep::Up, x, y}});
}

void ScriptRunner::Drag(const Command& c) {
  const float x = static_cast<float>(c.number[0]), y = static_cast<float>(c.number[1]);
  const float x2 = static_cast<float>(c.number[2]), y2 = static_cast<float>(c.number[3]);
  constexpr int kMoves = 10;
  std::vector<Step> steps{{FingerStep::Down, x, y}};
  for (int i = 1; i <= kMoves; ++i) {
    const float t = static_cast<float>(i) / kMoves;
    steps.push_back({FingerStep::Move, x + (x2 - x) * t, y + (y2 - y) * t});
  }
  steps.push_back({FingerStep::Up, x2, y2});
  Press(std::move(steps));
}

void ScriptRunner::PrefInt(const Command& c) { PlayerPrefs::SetInt(c.args[0], static_cast<int>(c.number[0])); }

void ScriptRunner::PrefFloat(const Command& c) { PlayerPrefs::SetFloat(c.args[0], static_cast<float>(c.number[0])); }

void ScriptRunner::PrefString(const Command& c) { PlayerPrefs::SetString(c.args[0], c.args[1]); }

void ScriptRunner::Load(const Command& c) {
  // RunGame turns unknown scenes away before anything runs; this is for other hosts.
  if (!engine_.HasScene(c.args[0])) return Malformed(c, "no scene named '" + c.args[0] + "'");
  engine_.LoadScene(c.args[0]);
}

void ScriptRunner::Move(const Command& c) {
  GameObject* o = engine_.FindPath(c.args[0]);
  if (!o) return Fail(c, "move: no object at '" + c.args[0] + "'");
  o->transform().setPosition(
      {static_cast<float>(c.number[0]), static_cast<float>(c.number[1]), static_cast<float>(c.number[2])});
}

void ScriptRunner::Tree(const Command&) {
  std::fputs(host_.Tree().c_str(), stdout);
  std::fflush(stdout);
}

void ScriptRunner::ExpectActive(const Command& c) {
  const std::string& a = c.args[0];
  const bool wantActive = c.name == "expect-active";
  GameObject* o = engine_.FindPath(a);
  if (!o) return Fail(c, "no object at '" + a + "'");
  if (o->activeInHierarchy() != wantActive) Fail(c, "'" + a + "' is " + (wantActive ? "inactive" : "active"));
}

void ScriptRunner::ExpectPref(const Command& c) {
  const std::string& a = c.args[0];
  const std::string& want = c.args[1];
  double number = 0;
  std::string have;
  if (!PlayerPrefs::HasKey(a)) {
    have = "(missing)";
    // A missing integer reads 0, as the game sees it.
    if (want == "0" || want == "") return;
  } else if (ToNumber(want, number) && want.find('.') == std::string::npos) {
    have = std::to_string(PlayerPrefs::GetInt(a));
  } else if (ToNumber(want, number)) {
    if (std::abs(PlayerPrefs::GetFloat(a) - number) < 1e-4) return;
    have = std::to_string(PlayerPrefs::GetFloat(a));
  } else {
    have = PlayerPrefs::GetString(a);
  }
  if (have != want) Fail(c, "pref '" + a + "' is " + have + ", expected " + want);
}

void ScriptRunner::ExpectText(const Command& c) {
  const std::string& a = c.args[0];
  std::string error;
  std::string shown = host_.TextAt(a, error);
  if (!error.empty()) return Fail(c, error);
  if (shown != c.args[1]) Fail(c, "text at '" + a + "' is '" + shown + "', expected '" + c.args[1] + "'");
}

void ScriptRunner::Screenshot(const Command& c) {
  std::string error = host_.Screenshot(c.args[0]);
  if (!error.empty()) Malformed(c, "screenshot: " + error);
  // The picture is of the frame about to be drawn: what follows waits for it.
  waitFrames_ = 1;
}

void ScriptRunner::Quit(const Command&) {
  finished_ = true;
  engine_.RequestQuit();
}

}  // namespace kl::app
