/*
 * Parses the command line, then either prints the usage or runs the game and returns its exit
 * code.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/Game.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  kl::app::ParseResult parsed = kl::app::ParseCommandLine(args);
  // Must stay first: the checks below dereference options, which is empty here.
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
