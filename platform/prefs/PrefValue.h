#pragma once
// One stored preference and the map of them, looked up by string_view without copying.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

namespace kl {

using PrefValue = std::variant<int, float, std::string>;

struct PrefKeyHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
};

using PrefsMap = std::unordered_map<std::string, PrefValue, PrefKeyHash, std::equal_to<>>;

// What one transaction changes: optionally everything removed first, then each key
// set to its value, or removed when it has none.
struct PrefsChange {
  bool clearAll = false;
  std::vector<std::pair<std::string_view, const PrefValue*>> entries;
};

}  // namespace kl
