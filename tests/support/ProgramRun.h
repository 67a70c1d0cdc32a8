#pragma once
// The real program run as a player's machine runs it, for tests that drive it from the
// outside: a private scratch folder, a script in it, the data folder beside it.
#include <filesystem>
#include <string>
#include <vector>

namespace kl::test {

struct ProgramOutcome {
  int exitCode = -1;  // -1 when the program did not exit by itself (a signal)
  std::string out;    // standard output: trace lines, script failures
  std::string err;    // standard error: logs, start-up failures
};

// A fresh folder under /tmp, removed with everything in it when the object goes.
class ScratchFolder {
 public:
  explicit ScratchFolder(const std::string& prefix = "kerbline-test");
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// Runs the program with `flags` and waits for it. Under the leak checker a window's GL
// and X driver libraries keep memory it cannot place, so `window` runs leave leaks out.
ProgramOutcome RunProgram(const std::string& flags, bool window = false);

// Writes `script` to `folder`/script.txt and runs it with the data folder `folder`/data.
ProgramOutcome PlayScript(const std::filesystem::path& folder, const std::string& script,
                          const std::string& flags, bool window = false);

// The lines of `text` that start with `prefix`, in order.
std::vector<std::string> LinesStartingWith(const std::string& text, const std::string& prefix);

}  // namespace kl::test
