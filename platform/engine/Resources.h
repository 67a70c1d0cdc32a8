#pragma once
// Loadable resources by name ("Game Play/Settings/Project Settings"): data the program
// carries with it, registered once at start-up by the content layer.
#include <optional>
#include <string>
#include <string_view>

namespace kl {

class Resources {
 public:
  static void Register(std::string name, std::string_view text);
  // The resource's text, or nothing (logged) when no resource has that name.
  static std::optional<std::string_view> Load(std::string_view name);
  static bool Exists(std::string_view name);
};

}  // namespace kl
