#include "app/Script.h"

#include <charconv>
#include <cstdio>
#include <sstream>

#include "platform/engine/Engine.h"
#include "platform/prefs/PlayerPrefs.h"

namespace kl::app {
namespace {

// Splits on blanks; "double quotes" keep blanks inside one token.
bool Tokenise(const std::string& line, std::vector<std::string>& out, std::string& error) {
  std::string token;
  bool quoted = false, any = false;
  for (char ch : line) {
    if (ch == '"') {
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

bool ToNumber(const std::string& s, double& out) {
  const char* end = s.data() + s.size();
  auto [p, ec] = std::from_chars(s.data(), end, out);
  return ec == std::errc() && p == end;
}

std::string Join(const std::vector<std::string>& t, size_t from, size_t to) {
  std::string out;
  for (size_t i = from; i < to; ++i) out += (i > from ? " " : "") + t[i];
  return out;
}

enum class Shape {
  None,        // quit, tree
  Text,        // click TARGET, load SCENE, key NAME, expect-active PATH, screenshot FILE
  TextNumbers, // pref-int KEY N, move PATH X Y Z, hold NAME S, axis NAME V
  Numbers,     // wait S, frames N, touch X Y, drag X Y X2 Y2
  TextText,    // pref-string KEY TEXT, expect-pref KEY VALUE, expect-text PATH TEXT
};

struct CommandShape {
  const char* name;
  Shape shape;
  int numbers;  // how many numeric arguments
};

constexpr CommandShape kCommands[] = {
    {"wait", Shape::Numbers, 1},          {"frames", Shape::Numbers, 1},
    {"click", Shape::Text, 0},            {"key", Shape::Text, 0},
    {"hold", Shape::TextNumbers, 1},      {"axis", Shape::TextNumbers, 1},
    {"touch", Shape::Numbers, 2},         {"drag", Shape::Numbers, 4},
    {"pref-int", Shape::TextNumbers, 1},  {"pref-float", Shape::TextNumbers, 1},
    {"pref-string", Shape::TextText, 0},  {"load", Shape::Text, 0},
    {"move", Shape::TextNumbers, 3},      {"tree", Shape::None, 0},
    {"expect-active", Shape::Text, 0},    {"expect-inactive", Shape::Text, 0},
    {"expect-pref", Shape::TextText, 0},  {"expect-text", Shape::TextText, 0},
    {"screenshot", Shape::Text, 0},       {"quit", Shape::None, 0},
};

}  // namespace

ScriptParse ParseScript(const std::string& text) {
  ScriptParse result;
  std::istringstream in(text);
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
    for (const CommandShape& s : kCommands)
      if (t[0] == s.name) shape = &s;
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
        for (size_t i = 0; i < n; ++i)
          if (!ToNumber(t[first + i], c.number[i < 3 ? i : 2]) ) return fail("'" + t[first + i] + "' is not a number");
        if (n == 4) {  // drag keeps its four numbers as text too
          for (size_t i = first; i < t.size(); ++i) c.args.push_back(t[i]);
        }
        if (withText) c.args.insert(c.args.begin(), Join(t, 1, first));
        if ((c.name == "wait" || c.name == "hold") && c.number[0] < 0) return fail("seconds cannot be negative");
        if (c.name == "frames" && (c.number[0] < 0 || c.number[0] != static_cast<long long>(c.number[0])))
          return fail("frames needs a whole number of frames");
        if (c.name == "pref-int" && c.number[0] != static_cast<int>(c.number[0]))
          return fail("pref-int needs a whole number");
        break;
      }
    }
    result.commands.push_back(std::move(c));
  }
  return result;
}

ScriptRunner::ScriptRunner(std::vector<Command> commands, Engine& engine, ScriptHost& host)
    : commands_(std::move(commands)), engine_(engine), host_(host) {}

void ScriptRunner::Fail(const Command& c, const std::string& why) {
  std::printf("expect failed: line %d: %s\n", c.line, why.c_str());
  std::fflush(stdout);
  exitCode_ = 1;
  finished_ = true;
}

void ScriptRunner::BeginFrame() {
  for (const std::string& key : releaseNextFrame_) host_.Key(key, false);
  releaseNextFrame_.clear();
  double now = engine_.unscaledTime();
  std::erase_if(held_, [&](const Held& h) {
    if (now + 1e-9 < h.until) return false;
    host_.Key(h.key, false);
    return true;
  });
  if (finished_) return;
  if (waitFrames_ > 0) {
    --waitFrames_;
    if (waitFrames_ > 0) return;
  }
  if (waitUntil_ >= 0) {
    if (now + 1e-9 < waitUntil_) return;
    waitUntil_ = -1;
  }
  while (next_ < commands_.size() && !finished_) {
    const Command& c = commands_[next_++];
    Run(c);
    if (waitFrames_ > 0 || waitUntil_ >= 0) return;
  }
  if (next_ >= commands_.size()) finished_ = true;
}

void ScriptRunner::Run(const Command& c) {
  const std::string& a = c.args.empty() ? std::string() : c.args[0];
  auto check = [&](const std::string& error) {
    if (!error.empty()) Fail(c, c.name + " " + a + ": " + error);
  };
  if (c.name == "wait") {
    waitUntil_ = engine_.unscaledTime() + c.number[0];
  } else if (c.name == "frames") {
    waitFrames_ = static_cast<long long>(c.number[0]);
  } else if (c.name == "click") {
    check(host_.Click(a));
  } else if (c.name == "key") {
    check(host_.Key(a, true));
    releaseNextFrame_.push_back(a);
  } else if (c.name == "hold") {
    check(host_.Key(a, true));
    held_.push_back({a, engine_.unscaledTime() + c.number[0]});
  } else if (c.name == "axis") {
    check(host_.Axis(a, static_cast<float>(c.number[0])));
  } else if (c.name == "touch") {
    check(host_.Touch(static_cast<float>(c.number[0]), static_cast<float>(c.number[1]), 0, 0, false));
  } else if (c.name == "drag") {
    double n[4];
    for (int i = 0; i < 4; ++i) ToNumber(c.args[static_cast<size_t>(i)], n[i]);
    check(host_.Touch(static_cast<float>(n[0]), static_cast<float>(n[1]), static_cast<float>(n[2]),
                      static_cast<float>(n[3]), true));
  } else if (c.name == "pref-int") {
    PlayerPrefs::SetInt(a, static_cast<int>(c.number[0]));
  } else if (c.name == "pref-float") {
    PlayerPrefs::SetFloat(a, static_cast<float>(c.number[0]));
  } else if (c.name == "pref-string") {
    PlayerPrefs::SetString(a, c.args[1]);
  } else if (c.name == "load") {
    if (!engine_.HasScene(a)) return Fail(c, "load: no scene named '" + a + "'");
    engine_.LoadScene(a);
  } else if (c.name == "move") {
    GameObject* o = engine_.FindPath(a);
    if (!o) return Fail(c, "move: no object at '" + a + "'");
    o->transform().setPosition({static_cast<float>(c.number[0]), static_cast<float>(c.number[1]),
                                static_cast<float>(c.number[2])});
  } else if (c.name == "tree") {
    std::fputs(host_.Tree().c_str(), stdout);
    std::fflush(stdout);
  } else if (c.name == "expect-active" || c.name == "expect-inactive") {
    bool wantActive = c.name == "expect-active";
    GameObject* o = engine_.FindPath(a);
    if (!o) return Fail(c, "no object at '" + a + "'");
    if (o->activeInHierarchy() != wantActive)
      Fail(c, "'" + a + "' is " + (wantActive ? "inactive" : "active"));
  } else if (c.name == "expect-pref") {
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
  } else if (c.name == "expect-text") {
    std::string error;
    std::string shown = host_.TextAt(a, error);
    if (!error.empty()) return Fail(c, error);
    if (shown != c.args[1]) Fail(c, "text at '" + a + "' is '" + shown + "', expected '" + c.args[1] + "'");
  } else if (c.name == "screenshot") {
    std::string error = host_.Screenshot(a);
    if (!error.empty()) {
      std::printf("script line %d: screenshot: %s\n", c.line, error.c_str());
      exitCode_ = 2;
      finished_ = true;
    }
    // The picture is of the frame about to be drawn: what follows waits for it.
    waitFrames_ = 1;
  } else if (c.name == "quit") {
    finished_ = true;
    engine_.RequestQuit();
  }
}

}  // namespace kl::app
