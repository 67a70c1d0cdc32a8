/*
 * Routes each named event to the trace log and then, if a sink is installed, to that sink with the
 * wall-clock time in whole seconds.
 */
#include "platform/analytics/Analytics.h"

#include <chrono>

#include "platform/analytics/JsonlAnalyticsSink.h"
#include "platform/engine/Log.h"
#include "platform/engine/RunServices.h"

namespace kl {
namespace {

// Built on first use, so it is ready even for static initialisers in other files.
std::unique_ptr<AnalyticsSink>& Sink() {
  static std::unique_ptr<AnalyticsSink> sink;
  return sink;
}

}  // namespace

void Analytics::Open(const std::filesystem::path& dataFolder) {
  SetSink(std::make_unique<JsonlAnalyticsSink>(dataFolder / kFileName));
}

// The move assignment destroys the previous sink, which closes a JSON-lines file.
void Analytics::SetSink(std::unique_ptr<AnalyticsSink> sink) { Sink() = std::move(sink); }

void Analytics::CustomEvent(std::string_view name) {
  TraceLine("event", name);
  if (!Sink()) return;
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  Sink()->Record(name, std::chrono::duration_cast<std::chrono::seconds>(now).count());
}

const RunServices::Piece kAnalyticsPiece("analytics", [] { Analytics::Close(); });

}  // namespace kl
