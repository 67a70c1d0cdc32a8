#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/Game.h"
#include "platform/engine/Log.h"
#include "platform/engine/LogFile.h"

namespace {

kl::LogLevel LevelNamed(const std::string& name) {
  if (name == "error") return kl::LogLevel::Error;
  if (name == "warn") return kl::LogLevel::Warning;
  if (name == "debug") return kl::LogLevel::Debug;
  return kl::LogLevel::Info;
}

// A run with its own data folder (a test, a script, a second profile) keeps its log
// there too, so it leaves nothing in the player's home.
std::filesystem::path LogFolder(const kl::app::Options& options) {
  if (!options.dataDir.empty()) return std::filesystem::path(options.dataDir) / "logs";
  return kl::LogFile::StateFolder(std::getenv("XDG_STATE_HOME"), std::getenv("HOME"));
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  kl::app::ParseResult parsed = kl::app::ParseCommandLine(args);
  if (!parsed.options) {
    std::fprintf(stderr, "kerbline: %s\n%s", parsed.error.c_str(), kl::app::Usage());
    return 2;
  }
  if (parsed.options->help) {
    std::fputs(kl::app::Usage(), stdout);
    return 0;
  }
  if (parsed.options->version) {
    std::printf("%s\n", kl::app::VersionLine().c_str());
    return 0;
  }
  kl::SetLogLevel(LevelNamed(parsed.options->logLevel));
  const std::filesystem::path logs = LogFolder(*parsed.options);
  if (!logs.empty()) {
    std::string why;
    // Without a log file the game still plays; the lines still reach stderr.
    if (kl::LogFile::Open(logs, why)) kl::LogFile::InstallCrashNote(logs, kl::app::VersionLine());
    else kl::LogWarning("log file: " + why);
  }
  kl::LogDebug("log: " + (logs / kl::LogFile::kName).string());
  const int code = kl::app::RunGame(*parsed.options);
  kl::LogFile::Close();
  return code;
}
