// The web build's entry. The page turns its URL query into these arguments
// (?scene=Game%20Play&trace -> --scene "Game Play" --trace), puts the data folder on
// the browser's persistent storage and a script from the same origin into the file
// system; the run is then the desktop's. The loop gives way to the browser each frame
// (WebFrame.h), so main returns long after the page first drew.
#include <emscripten.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/Game.h"

namespace {

int Run(int argc, char** argv) {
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
  return kl::app::RunGame(*parsed.options);
}

}  // namespace

int main(int argc, char** argv) {
  const int code = Run(argc, argv);
  std::fflush(stdout);
  std::fflush(stderr);
  // A main resumed by the browser has no caller to return to: the runtime is ended
  // here, and the page reports the code (Module.onExit).
  emscripten_force_exit(code);
  return code;
}
