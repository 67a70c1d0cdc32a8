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
  // A main the browser resumed has no caller to hand its code to, and a browser callback
  // still registered (audio, a timer) would keep the runtime up: it is ended just after
  // this returns, with this code (Module.onExit reports it). A main that never gave way
  // has ended by then, as any main does.
  EM_ASM({
    EXITSTATUS = $0;
    var code = $0;
    setTimeout(function() {
      if (ABORT) return;
      noExitRuntime = false;
      runtimeKeepaliveCounter = 0;
      try {
        exit(code);
      } catch (e) {
        if (!e || e.name !== 'ExitStatus') throw e;
      }
    });
  }, code);
  return code;
}
