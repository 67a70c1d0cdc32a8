#pragma once
// The program's own record on disk: a log file in the user's state folder, rotated so
// it never grows without end, and a short crash note written there when the program
// dies of an uncaught exception or a fatal signal, so a player has something to send.
#include <cstdint>
#include <filesystem>
#include <string>

namespace kl {

class LogFile {
 public:
  static constexpr const char* kName = "kerbline.log";
  static constexpr const char* kCrashNote = "crash.txt";
  static constexpr int kKept = 3;                      // older logs: kerbline.log.1 .. .3
  static constexpr std::uintmax_t kMaxBytes = 1 << 20; // a log this big starts over

  // $XDG_STATE_HOME/kerbline, else HOME/.local/state/kerbline; relative or empty
  // values are ignored, as the XDG rules ask. Empty when nothing names a folder.
  static std::filesystem::path StateFolder(const char* xdgStateHome, const char* home);

  // Creates `folder`, moves the earlier logs one place back and starts a fresh one that
  // every written log line is copied to. False, with the reason, when it cannot.
  static bool Open(const std::filesystem::path& folder, std::string& error);
  static void Close();

  // From now on a fatal signal or std::terminate writes folder/crash.txt, naming
  // `program` (for example "kerbline 0.1") and what went wrong, then dies as it would have.
  static void InstallCrashNote(const std::filesystem::path& folder, const std::string& program);

  // Moves kerbline.log to .1, .1 to .2 and so on, dropping the oldest.
  static void Rotate(const std::filesystem::path& folder);
};

}  // namespace kl
