/*
 * Turns the argument list into an Options value or a single error message, and supplies the usage
 * and version texts. The parser walks the list once, left to right, filling an Options that starts
 * from its defaults, and gives up at the first argument it can't accept. Numbers and the log level
 * are checked here; the ad mode, script and scene name pass through as text for RunGame to check.
 */
#include "app/CommandLine.h"

#include <charconv>

namespace kl::app {
namespace {

// The whole text must be the number: "12x" stops at the x, so end falls short and it fails, as do
// an empty text and a value too large for T.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

// The parser doesn't read this text, so a new option has to be added in both places.
const char* Usage() {
  return "usage: kerbline [--headless] [--data-dir DIR] [--scene NAME] [--script FILE]\n"
         "                [--trace] [--seed N] [--frames N] [--screenshot FILE] [--ads MODE]\n"
         "                [--promo-url URL] [--bot] [--log-level LEVEL] [--version]\n"
         "  --headless         no window; fixed 1/60 s frames, as fast as it can\n"
         "  --data-dir DIR     preferences, save file and caches (default: the user's data folder)\n"
         "  --scene NAME       start in this scene instead of the splash\n"
         "  --script FILE      drive the game with one command a line\n"
         "  --trace            print what happens, one line each, to stdout\n"
         "  --seed N           every random draw comes from this seed\n"
         "  --frames N         stop after N frames\n"
         "  --screenshot FILE  windowed: write a PNG of the last frame on exit\n"
         "  --ads MODE         simulated ad network: fill, empty, fail, slow or fail-first:N,\n"
         "                     with ,late-banners for banners that appear late (default fill)\n"
         "  --promo-url URL    download the promo catalogue from URL for this run\n"
         "  --bot              a driving bot plays every level the run opens\n"
         "  --log-level LEVEL  error, warn, info (default) or debug: the quietest line logged\n"
         "  --version          print the version and stop\n";
}

std::string VersionLine() { return std::string("kerbline ") + KERBLINE_VERSION; }

// Each element is taken as an option, so the caller leaves out the program's name. A repeated
// option keeps its last value.
ParseResult ParseCommandLine(const std::vector<std::string>& args) {
  Options o;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Takes the next argument whatever it looks like and moves i past it: "--scene --bot" asks for
    // a scene called "--bot" and starts no bot.
    auto value = [&](std::string& out) -> bool {
      if (i + 1 >= args.size()) return false;
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--trace") {
      o.trace = true;
    } else if (a == "--bot") {
      o.bot = true;
    } else if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--version") {
      o.version = true;
    } else if (a == "--data-dir" || a == "--scene" || a == "--script" || a == "--screenshot" ||
               a == "--ads" || a == "--seed" || a == "--frames" || a == "--promo-url" ||
               a == "--log-level") {
      // An empty value is refused because an empty field in Options means the option wasn't given.
      if (!value(v) || v.empty()) return {std::nullopt, a + " needs a value"};
      if (a == "--data-dir") o.dataDir = v;
      else if (a == "--scene") o.scene = v;
      else if (a == "--script") o.script = v;
      else if (a == "--screenshot") o.screenshot = v;
      else if (a == "--ads") o.ads = v;
      else if (a == "--promo-url") o.promoUrl = v;
      else if (a == "--log-level") {
        if (v != "error" && v != "warn" && v != "info" && v != "debug")
          return {std::nullopt, "--log-level is error, warn, info or debug, not '" + v + "'"};
        o.logLevel = v;
      }
      else if (a == "--seed") {
        if (!ParseNumber(v, o.seed)) return {std::nullopt, "--seed needs a whole number, not '" + v + "'"};
      } else {
        // Reached only by --frames; a new option with a value needs its own branch above. "-1"
        // parses but is refused, so running without a limit means leaving the option out.
        if (!ParseNumber(v, o.frames) || o.frames < 0)
          return {std::nullopt, "--frames needs a whole number, not '" + v + "'"};
      }
    } else {
      return {std::nullopt, "unknown option '" + a + "'"};
    }
  }
  // Nothing is drawn headless, so there would be no picture: say so rather than exit without one.
  if (o.headless && !o.screenshot.empty()) return {std::nullopt, "--screenshot needs a window; --headless draws nothing"};
  return {o, {}};
}

}  // namespace kl::app
