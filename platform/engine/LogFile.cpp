/*
 * Keeps a size-limited log file with numbered older ones, and leaves a short note when the process
 * dies. Open rotates the old files, starts a new one and hooks WriteLine in as the log's copy;
 * Close unhooks it first. The crash note works apart from that: InstallCrashNote fills fixed
 * buffers, then registers the handlers that read them. LogAt takes the log's lock before
 * g_fileMutex, so code holding g_fileMutex must not log or call SetLogCopy.
 */
#include "platform/engine/LogFile.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <ctime>
#include <exception>
#include <mutex>

#include "platform/engine/Log.h"

namespace kl {
namespace {

namespace fs = std::filesystem;

struct OpenLog {
  std::FILE* file = nullptr;
  fs::path folder;
  std::uintmax_t written = 0;
};
std::mutex g_fileMutex;
OpenLog g_open;

// Filled once at install; the signal handler may only read them.
char g_notePath[4096];
char g_program[128];

fs::path Numbered(const fs::path& folder, int n) {
  return folder / (std::string(LogFile::kName) + (n == 0 ? "" : "." + std::to_string(n)));
}

std::string Stamp() {
  std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
  return text;
}

bool StartFile(OpenLog& log) {
  log.file = std::fopen(Numbered(log.folder, 0).c_str(), "w");
  log.written = 0;
  return log.file != nullptr;
}

void WriteLine(LogLevel level, std::string_view text) {
  std::lock_guard lock(g_fileMutex);
  if (!g_open.file) return;
  // Checked before writing, so a file can pass the limit by its last line. If the new file cannot
  // be opened, later lines are dropped until Open succeeds.
  if (g_open.written >= LogFile::kMaxBytes) {
    std::fclose(g_open.file);
    g_open.file = nullptr;
    LogFile::Rotate(g_open.folder);
    if (!StartFile(g_open)) return;
  }
  int n = std::fprintf(g_open.file, "%s [%s] %.*s\n", Stamp().c_str(), LogLevelName(level),
                       static_cast<int>(text.size()), text.data());
  if (n > 0) g_open.written += static_cast<std::uintmax_t>(n);
  // Flushed per line because the signal handler does not flush stdio, and a crash would lose
  // buffered lines.
  std::fflush(g_open.file);
}

// Only async-signal-safe calls from here on: open, write, close.
void Put(int fd, const char* text) {
  size_t left = std::strlen(text);
  while (left > 0) {
    ssize_t n = write(fd, text, left);
    if (n <= 0) return;
    text += n;
    left -= static_cast<size_t>(n);
  }
}

void WriteNote(const char* what, const char* detail) {
  if (g_notePath[0] == '\0') return;
  int fd = open(g_notePath, O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) return;
  Put(fd, g_program);
  Put(fd, " stopped: ");
  Put(fd, what);
  if (detail && detail[0]) {
    Put(fd, ": ");
    Put(fd, detail);
  }
  Put(fd, "\nThe last lines it logged are in kerbline.log beside this note.\n");
  close(fd);
}

const char* SignalName(int sig) {
  switch (sig) {
    case SIGSEGV: return "signal SIGSEGV (bad memory access)";
    case SIGBUS: return "signal SIGBUS (bad memory access)";
    case SIGFPE: return "signal SIGFPE (arithmetic fault)";
    case SIGILL: return "signal SIGILL (illegal instruction)";
    case SIGABRT: return "signal SIGABRT (aborted)";
  }
  return "a fatal signal";
}

constexpr int kFatal[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

void OnSignal(int sig) {
  WriteNote(SignalName(sig), nullptr);
  // Die of the same signal, so the shell and a debugger see what happened.
  signal(sig, SIG_DFL);
  raise(sig);
}

void OnTerminate() {
  std::string detail;
  // Null when terminate was called with no exception in flight; detail then stays empty and
  // WriteNote leaves it out.
  if (std::exception_ptr current = std::current_exception()) {
    try {
      std::rethrow_exception(current);
    } catch (const std::exception& e) {
      detail = e.what();
    } catch (...) {
      detail = "not a std::exception";
    }
  }
  WriteNote("an uncaught exception", detail.c_str());
  // The note is written; abort must not write it again as SIGABRT.
  signal(SIGABRT, SIG_DFL);
  std::abort();
}

}  // namespace

// A relative path counts as unset. An empty result means neither argument gave a usable folder.
fs::path LogFile::StateFolder(const char* xdgStateHome, const char* home) {
  if (xdgStateHome && xdgStateHome[0] && fs::path(xdgStateHome).is_absolute())
    return fs::path(xdgStateHome) / "kerbline";
  if (home && home[0] && fs::path(home).is_absolute()) return fs::path(home) / ".local/state/kerbline";
  return {};
}

void LogFile::Rotate(const fs::path& folder) {
  std::error_code ec;
  fs::remove(Numbered(folder, kKept), ec);
  // Goes from the highest number down so each target name is already free: if kKept were 3, .3 is
  // removed, then .2 becomes .3, .1 becomes .2 and the bare name becomes .1.
  for (int n = kKept - 1; n >= 0; --n) {
    if (fs::exists(Numbered(folder, n), ec)) fs::rename(Numbered(folder, n), Numbered(folder, n + 1), ec);
  }
}

bool LogFile::Open(const fs::path& folder, std::string& error) {
  Close();
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec) {
    error = "cannot make the log folder " + folder.string() + ": " + ec.message();
    return false;
  }
  {
    std::lock_guard lock(g_fileMutex);
    Rotate(folder);
    g_open.folder = folder;
    if (!StartFile(g_open)) {
      error = "cannot write the log file in " + folder.string() + ": " + std::strerror(errno);
      return false;
    }
  }
  // Installed last, so a failed Open leaves the log without a copy.
  SetLogCopy(WriteLine);
  return true;
}

void LogFile::Close() {
  // Waits for a line being logged to finish, so LogAt no longer reaches WriteLine once the file is
  // closed.
  SetLogCopy({});
  std::lock_guard lock(g_fileMutex);
  if (g_open.file) std::fclose(g_open.file);
  g_open = {};
}

void LogFile::InstallCrashNote(const fs::path& folder, const std::string& program) {
  std::error_code ec;
  fs::create_directories(folder, ec);
  // Filled before the handlers are registered, since they read these buffers. Text that does not
  // fit is cut short.
  std::snprintf(g_notePath, sizeof g_notePath, "%s", (folder / kCrashNote).c_str());
  std::snprintf(g_program, sizeof g_program, "%s", program.c_str());
  std::set_terminate(OnTerminate);
  for (int sig : kFatal) {
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    // A second signal of the same kind gets the default action instead of running OnSignal again.
    action.sa_flags = SA_RESETHAND;
    sigaction(sig, &action, nullptr);
  }
}

}  // namespace kl
