/*
 * Sends log lines to a replaceable sink or stderr, then repeats each one as a trace line. One
 * mutex guards both sinks and the trace flag. It is held while a sink runs and is not recursive,
 * so a sink must not call back into these functions.
 */
#include "platform/engine/Log.h"
#include "platform/engine/RunServices.h"

#include <cstdio>
#include <mutex>

namespace kl {
namespace {

// Log lines may come from worker threads (web, ads); one lock keeps lines whole.
std::mutex& Mutex() {
  // Built on first use, as are the two sinks, so logging works even from another file's static
  // initialisers.
  static std::mutex m;
  return m;
}
LogSink& Sink() {
  static LogSink s;
  return s;
}
TraceSink& Tracer() {
  static TraceSink s;
  return s;
}
bool g_trace = false;

const char* LevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "info";
}

// The caller must hold the mutex. An installed trace sink gets the line even when g_trace is off;
// the flag only controls stdout.
void TraceLocked(std::string_view kind, std::string_view text) {
  if (Tracer()) {
    Tracer()(kind, text);
    return;
  }
  if (!g_trace) return;
  // A string_view need not end in a null character, so the length is passed explicitly.
  std::fprintf(stdout, "%.*s: %.*s\n", static_cast<int>(kind.size()), kind.data(),
               static_cast<int>(text.size()), text.data());
  std::fflush(stdout);
}

}  // namespace

void LogAt(LogLevel level, std::string_view text) {
  std::lock_guard lock(Mutex());
  if (Sink()) {
    Sink()(level, text);
  } else {
    std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(text.size()),
                 text.data());
  }
  TraceLocked("log", text);
}

void Log(std::string_view text) { LogAt(LogLevel::Info, text); }
void LogWarning(std::string_view text) { LogAt(LogLevel::Warning, text); }
void LogError(std::string_view text) { LogAt(LogLevel::Error, text); }

void SetLogSink(LogSink sink) {
  std::lock_guard lock(Mutex());
  Sink() = std::move(sink);
}

void SetTraceEnabled(bool enabled) {
  std::lock_guard lock(Mutex());
  g_trace = enabled;
}

bool TraceEnabled() {
  std::lock_guard lock(Mutex());
  return g_trace || static_cast<bool>(Tracer());
}

void TraceLine(std::string_view kind, std::string_view text) {
  std::lock_guard lock(Mutex());
  TraceLocked(kind, text);
}

void SetTraceSink(TraceSink sink) {
  std::lock_guard lock(Mutex());
  Tracer() = std::move(sink);
}

// Back to the program's own log and no trace.
const RunServices::Piece kLogPiece("log", [] {
  // Each setter takes the lock itself, so holding it around these calls would deadlock.
  SetLogSink({});
  SetTraceSink({});
  SetTraceEnabled(false);
});

}  // namespace kl
