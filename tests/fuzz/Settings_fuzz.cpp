// Any text as the ad settings resource: a record or nothing, never a crash or undefined
// behaviour (the sanitizers watch every field read).
#include <string_view>

#include "game/ads/ids/Settings.h"
#include "platform/engine/Log.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  kl::SetLogSink([](kl::LogLevel, std::string_view) {});  // refusals are logged; keep the run quiet
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  kl::Settings::Parse(text);
  return 0;
}
