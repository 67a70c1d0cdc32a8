#pragma once
#include "app/CommandLine.h"

namespace kl::app {

// Sets the game up from the options and runs it until it quits; returns the exit code
// (0 fine, 1 failed expectation or start-up failure, 2 malformed input).
int RunGame(const Options& options);

}  // namespace kl::app
