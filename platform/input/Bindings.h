#pragma once
// Which key and which game-controller button play each action. Keys are matched by
// where they sit on the keyboard (SDL scancode names in lower case: "w" is the key
// left of "e" on any layout), so WASD stays WASD for AZERTY players. Pad buttons are
// SDL's button names with a "pad " prefix ("pad a", "pad rightshoulder").
//
// Stored in the preferences as Bind.<Action> (the key), Bind.<Action>.Alt (a second
// key) and Bind.<Action>.Pad. An action whose key is stored gets no second key unless
// one is stored too, so the key it had before stops working. An on-foot move with
// nothing stored follows its driving action's keys (see ActionInfo::follows).
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kl {

struct Binding {
  std::string key, alt, pad;
  bool Matches(std::string_view input) const {
    return !input.empty() && (input == key || input == alt || input == pad);
  }
};

struct ActionInfo {
  const char* name;   // "Accelerate"; the preference is Bind.<name>
  const char* label;  // shown on the controls page
  Binding defaults;
  // Actions of one group never act at the same moment (driving against walking), so
  // sharing a key across groups is not a conflict.
  const char* group;
  // Walking shares the car's axes, so unless bound on their own the on-foot moves take
  // the keys of the driving action named here (nullptr: none).
  const char* follows = nullptr;
};

class Bindings {
 public:
  // Every action, in the order the controls page lists them.
  static std::span<const ActionInfo> Actions();
  static const ActionInfo* Find(std::string_view action);
  static Bindings Defaults();
  // `read` gives a stored preference, or nothing.
  using Reader = std::function<std::optional<std::string>(const std::string& prefKey)>;
  static Bindings Load(const Reader& read);

  const Binding& Of(std::string_view action) const;
  void Set(std::string_view action, Binding binding);
  bool Matches(std::string_view action, std::string_view input) const { return Of(action).Matches(input); }

  struct Conflict {
    std::string input, first, second;  // the key or button, and the two actions
  };
  std::vector<Conflict> Conflicts() const;

 private:
  std::map<std::string, Binding, std::less<>> actions_;
};

}  // namespace kl
