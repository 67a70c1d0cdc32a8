/*
 * Keeps the resource texts in one map that lives in a function, looked up by string_view without
 * building a string.
 */
#include "platform/engine/Resources.h"

#include <map>

#include "platform/engine/Log.h"

namespace kl {
namespace {
std::map<std::string, std::string_view, std::less<>>& Table() {
  static std::map<std::string, std::string_view, std::less<>> table;
  return table;
}
}  // namespace

// Only the name is copied: the text's storage must outlive every use. Registering a name again
// replaces its text.
void Resources::Register(std::string name, std::string_view text) { Table()[std::move(name)] = text; }

std::optional<std::string_view> Resources::Load(std::string_view name) {
  auto it = Table().find(name);
  if (it == Table().end()) {
    LogWarning("No resource named '" + std::string(name) + "'");
    return std::nullopt;
  }
  return it->second;
}

bool Resources::Exists(std::string_view name) { return Table().find(name) != Table().end(); }

}  // namespace kl
