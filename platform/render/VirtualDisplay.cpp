/*
 * Finds or starts an X server for the process and later undoes what it changed. Ensure keeps the
 * display named by DISPLAY when its server seems reachable; otherwise it spawns Xvfb, reads the
 * display number from a pipe and publishes it through DISPLAY. The stored process id steers the
 * destructor: 0 marks a borrowed display that is left alone, a positive id a server to stop. Code
 * that opens a display has to run after Ensure returns and finish before the object is destroyed.
 */
#include "platform/render/VirtualDisplay.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string_view>
#include <vector>

#include "platform/engine/Log.h"

extern char** environ;

namespace kl {

namespace {

// ":N" or ":N.S" is a local server whose socket we can look for; anything else
// (a remote or forwarded display) is trusted as given.
bool DisplayReachable(std::string_view name) {
  if (name.empty()) return false;
  if (name.front() != ':') return true;
  // The screen suffix is not part of the socket's name: ":1.0" gives "1", so the file looked for
  // is X1.
  std::string number(name.substr(1, name.find('.') == std::string_view::npos
                                        ? std::string_view::npos
                                        : name.find('.') - 1));
  struct stat info {};
  return stat(("/tmp/.X11-unix/X" + number).c_str(), &info) == 0;
}

}  // namespace

std::unique_ptr<VirtualDisplay> VirtualDisplay::Ensure(int width, int height) {
  const char* current = std::getenv("DISPLAY");
  if (current && DisplayReachable(current))
    return std::unique_ptr<VirtualDisplay>(new VirtualDisplay(current, 0, current, true));

  int fds[2];
  if (pipe(fds) != 0) {
    LogError("display: cannot make a pipe for Xvfb");
    return nullptr;
  }
  // Xvfb picks a free display number itself and writes it to -displayfd, so parallel
  // test processes never race for the same number.
  std::string fd = std::to_string(fds[1]);
  std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
  std::vector<std::string> args = {"Xvfb", "-displayfd", fd, "-screen", "0", screen,
                                   "-nolisten", "tcp", "-noreset"};
  std::vector<char*> argv;
  // These pointers lead into the strings of args, so args must not change until the spawn is done.
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The write end stays open in the child under the same number, because that number is what
  // -displayfd was given.
  posix_spawn_file_actions_addclose(&actions, fds[0]);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  int spawned = posix_spawnp(&pid, "Xvfb", &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // With the parent's copy closed, read reports the end of the pipe if Xvfb exits early, instead
  // of waiting for the timeout.
  close(fds[1]);
  if (spawned != 0) {
    close(fds[0]);
    LogError("display: no DISPLAY and Xvfb cannot be started (install xvfb)");
    return nullptr;
  }

  std::string number;
  pollfd waitFor{fds[0], POLLIN, 0};
  // The number can arrive in pieces, so reading goes on until the newline; each wait lasts at most
  // 10 seconds.
  while (number.find('\n') == std::string::npos && poll(&waitFor, 1, 10000) > 0) {
    char buffer[32];
    ssize_t n = read(fds[0], buffer, sizeof buffer);
    if (n <= 0) break;
    number.append(buffer, static_cast<size_t>(n));
  }
  close(fds[0]);
  while (!number.empty() && (number.back() == '\n' || number.back() == '\r')) number.pop_back();
  if (number.empty()) {
    LogError("display: Xvfb started but reported no display");
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    return nullptr;
  }
  std::string name = ":" + number;
  setenv("DISPLAY", name.c_str(), 1);
  return std::unique_ptr<VirtualDisplay>(
      new VirtualDisplay(name, pid, current ? current : "", current != nullptr));
}

VirtualDisplay::~VirtualDisplay() {
  if (pid_ <= 0) return;
  kill(pid_, SIGTERM);
  // Waiting reaps the child, so no zombie is left behind.
  waitpid(pid_, nullptr, 0);
  if (hadPrevious_)
    setenv("DISPLAY", previous_.c_str(), 1);
  else
    unsetenv("DISPLAY");
}

}  // namespace kl
