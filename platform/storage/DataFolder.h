#pragma once
// The folder that holds everything the game keeps between runs: preferences, the
// vehicle save file, caches and the analytics log.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace kl {

class DataFolder {
 public:
  // The folder to use: the explicit override (--data-dir), else $XDG_DATA_HOME/kerbline,
  // else HOME/.local/share/kerbline. Relative or empty environment values are ignored,
  // as the XDG rules ask. Empty when nothing names a folder.
  static std::filesystem::path Resolve(std::string_view overrideDir, const char* xdgDataHome,
                                       const char* home);

  // Resolves from the environment, creates the folder and its parents, and checks that
  // it can be written. On failure returns nothing and says why in `error`.
  static std::optional<DataFolder> Open(std::string_view overrideDir, std::string& error);

  const std::filesystem::path& Root() const { return root_; }

  // A path inside the folder for a relative name such as "prefs.sqlite" or
  // "cache/icon.png". Names that are empty, absolute or climb out with ".." are refused.
  std::optional<std::filesystem::path> PathOf(std::string_view name) const;
  static bool IsSafeName(std::string_view name);

 private:
  explicit DataFolder(std::filesystem::path root) : root_(std::move(root)) {}

  std::filesystem::path root_;
};

}  // namespace kl
