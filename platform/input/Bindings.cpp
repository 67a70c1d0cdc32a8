/*
 * Works from one fixed table of actions: defaults, name lookup, loading and conflict checks all
 * read it. Load starts with the table's defaults, lays stored preferences over them, then lets
 * walking actions copy from the driving actions they follow. Set swaps in a new binding without
 * checking for clashes, which Conflicts reports separately.
 */
#include "platform/input/Bindings.h"

namespace kl {

namespace {

// A name in the last column must match another row's name, because Load dereferences what Find
// returns for it.
const ActionInfo kActions[] = {
    {"Accelerate", "Accelerate", {"up", "w", "pad righttrigger"}, "drive"},
    {"Brake", "Brake / reverse", {"down", "s", "pad lefttrigger"}, "drive"},
    {"Left", "Steer left", {"left", "a", "pad dpleft"}, "drive"},
    {"Right", "Steer right", {"right", "d", "pad dpright"}, "drive"},
    {"HandBrake", "Hand brake", {"space", "", "pad x"}, "drive"},
    {"Camera", "Camera view", {"c", "", "pad y"}, "drive"},
    {"LiftUp", "Lift up", {"r", "", "pad rightshoulder"}, "drive"},
    {"LiftDown", "Lift down", {"f", "", "pad leftshoulder"}, "drive"},
    {"Pause", "Pause", {"escape", "", "pad start"}, "any"},
    {"WalkForward", "Walk forward", {"up", "w", "pad dpup"}, "walk", "Accelerate"},
    {"WalkBack", "Walk back", {"down", "s", "pad dpdown"}, "walk", "Brake"},
    {"WalkLeft", "Walk left", {"left", "a", "pad dpleft"}, "walk", "Left"},
    {"WalkRight", "Walk right", {"right", "d", "pad dpright"}, "walk", "Right"},
};

}  // namespace

std::span<const ActionInfo> Bindings::Actions() { return kActions; }

const ActionInfo* Bindings::Find(std::string_view action) {
  for (const ActionInfo& a : kActions)
    if (action == a.name) return &a;
  return nullptr;
}

Bindings Bindings::Defaults() {
  Bindings b;
  for (const ActionInfo& a : kActions) b.actions_[a.name] = a.defaults;
  return b;
}

Bindings Bindings::Load(const Reader& read) {
  Bindings b = Defaults();
  for (const ActionInfo& a : kActions) {
    const std::string base = std::string("Bind.") + a.name;
    Binding& binding = b.actions_[a.name];
    // A stored key also replaces the second key, with an empty one if none is stored; a second key
    // stored alone leaves the default key in place.
    if (auto key = read(base)) {
      binding.key = *key;
      binding.alt = read(base + ".Alt").value_or("");
    } else if (auto alt = read(base + ".Alt")) {
      binding.alt = *alt;
    }
    if (auto pad = read(base + ".Pad")) binding.pad = *pad;
  }
  // Needs a second pass, so that leaders already hold their stored values. With only
  // Bind.Accelerate stored as "i", WalkForward gets "i" and no second key.
  for (const ActionInfo& a : kActions) {
    if (!a.follows) continue;
    const std::string base = std::string("Bind.") + a.name;
    Binding& binding = b.actions_[a.name];
    const Binding& leader = b.actions_[a.follows];
    if (!read(base) && !read(base + ".Alt")) binding.key = leader.key, binding.alt = leader.alt;
    // Pad defaults differ between leader and follower, so only a changed button is copied:
    // WalkForward keeps "pad dpup" while Accelerate is still on "pad righttrigger".
    if (!read(base + ".Pad") && leader.pad != Find(a.follows)->defaults.pad) binding.pad = leader.pad;
  }
  return b;
}

const Binding& Bindings::Of(std::string_view action) const {
  static const Binding kNone;
  auto it = actions_.find(action);
  return it == actions_.end() ? kNone : it->second;
}

void Bindings::Set(std::string_view action, Binding binding) {
  if (!Find(action)) return;
  actions_[std::string(action)] = std::move(binding);
}

std::vector<Bindings::Conflict> Bindings::Conflicts() const {
  std::vector<Conflict> out;
  for (size_t i = 0; i < std::size(kActions); ++i) {
    for (size_t j = i + 1; j < std::size(kActions); ++j) {
      const std::string_view gi = kActions[i].group, gj = kActions[j].group;
      if (gi != gj && gi != "any" && gj != "any") continue;
      const Binding& a = Of(kActions[i].name);
      const Binding& b = Of(kActions[j].name);
      // Matches refuses empty inputs, so two actions without a second key don't clash.
      for (const std::string* input : {&a.key, &a.alt, &a.pad})
        if (b.Matches(*input)) out.push_back({*input, kActions[i].name, kActions[j].name});
    }
  }
  return out;
}

}  // namespace kl
