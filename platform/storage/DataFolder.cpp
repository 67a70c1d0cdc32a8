/*
 * Chooses the folder for the program's data, makes sure it can be used, and maps names to paths
 * inside it. Resolve only picks a path, in the order override, XDG_DATA_HOME, home; Open feeds it
 * the environment, then creates and checks the folder, returning either a DataFolder or a message
 * in `error`.
 */
#include "platform/storage/DataFolder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>
#include <vector>

namespace kl {
namespace {

bool IsAbsoluteValue(const char* value) { return value != nullptr && value[0] == '/'; }

// HOME may be unset for a service account; the password database still knows.
const char* HomeFromPasswordDatabase(std::vector<char>& buffer) {
  // The returned path points into `buffer`, so the caller has to keep the buffer alive and
  // unchanged while using it.
  passwd entry{};
  passwd* found = nullptr;
  buffer.resize(16384);
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found) {
    return nullptr;
  }
  return found->pw_dir;
}

}  // namespace

std::filesystem::path DataFolder::Resolve(std::string_view overrideDir, const char* xdgDataHome,
                                          const char* home) {
  if (!overrideDir.empty()) {
    std::error_code ec;
    std::filesystem::path absolute = std::filesystem::absolute(overrideDir, ec);
    return (ec ? std::filesystem::path(overrideDir) : absolute).lexically_normal();
  }
  // A relative or empty value counts as unset and falls through to home.
  if (IsAbsoluteValue(xdgDataHome)) {
    return (std::filesystem::path(xdgDataHome) / "kerbline").lexically_normal();
  }
  if (IsAbsoluteValue(home)) {
    return (std::filesystem::path(home) / ".local" / "share" / "kerbline").lexically_normal();
  }
  return {};
}

std::optional<DataFolder> DataFolder::Open(std::string_view overrideDir, std::string& error) {
  const char* home = std::getenv("HOME");
  std::vector<char> buffer;
  if (!IsAbsoluteValue(home)) home = HomeFromPasswordDatabase(buffer);
  std::filesystem::path root = Resolve(overrideDir, std::getenv("XDG_DATA_HOME"), home);
  if (root.empty()) {
    error = "no data folder: pass --data-dir, or set XDG_DATA_HOME or HOME";
    return std::nullopt;
  }
  std::error_code ec;
  // A folder that already exists is not an error here.
  std::filesystem::create_directories(root, ec);
  if (ec) {
    error = "cannot create data folder " + root.string() + ": " + ec.message();
    return std::nullopt;
  }
  if (!std::filesystem::is_directory(root, ec)) {
    error = "data folder " + root.string() + " is not a folder";
    return std::nullopt;
  }
  // Creating files in a folder takes both write and search permission.
  if (::access(root.c_str(), W_OK | X_OK) != 0) {
    error = "data folder " + root.string() + " is not writable";
    return std::nullopt;
  }
  return DataFolder(std::move(root));
}

bool DataFolder::IsSafeName(std::string_view name) {
  if (name.empty() || name.front() == '/') return false;
  if (name.find('\0') != std::string_view::npos) return false;
  // Whole parts are compared, so "a..b" passes while "a/../b" is refused even though it would stay
  // inside.
  for (const auto& part : std::filesystem::path(name)) {
    if (part == "..") return false;
  }
  return true;
}

std::optional<std::filesystem::path> DataFolder::PathOf(std::string_view name) const {
  if (!IsSafeName(name)) return std::nullopt;
  // Joining an absolute path would replace root_ altogether, which is why IsSafeName refuses a
  // leading slash.
  return root_ / std::filesystem::path(name);
}

}  // namespace kl
