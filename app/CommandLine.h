#pragma once
// The game's command line (see README): parsed whole before anything starts.
#include <optional>
#include <string>
#include <vector>

namespace kl::app {

struct Options {
  bool headless = false;
  bool trace = false;
  std::string dataDir;      // empty: the user's data folder
  std::string scene;        // empty: the first scene
  std::string script;       // a file of automation commands
  std::string screenshot;   // windowed: PNG of the last frame on exit
  std::string ads = "fill"; // simulated ad network behaviour
  std::string promoUrl;     // the promo catalogue's address for this run
  unsigned long long seed = 0;
  long long frames = -1;    // stop after this many frames; -1 runs on
  bool bot = false;         // the driving bot plays each level the run opens
  bool help = false;
  bool version = false;
  std::string logLevel = "info";  // error, warn, info or debug
};

struct ParseResult {
  std::optional<Options> options;
  std::string error;  // set when options is empty
};

ParseResult ParseCommandLine(const std::vector<std::string>& args);
const char* Usage();
// "kerbline 0.1": the name and the version the build was configured with.
std::string VersionLine();

}  // namespace kl::app
