/*
 * Passes each log line, under one lock, to up to three places: the copy, then the sink or stderr,
 * then the trace. The level filters the first two, but holds only debug lines back from the trace.
 * The short log calls all end in LogAt, while TraceLine goes straight to TraceLocked and skips the
 * level. Sinks run with the lock held, so they must not log, trace or call a setter here: the
 * mutex is not recursive.
 */
#include "platform/engine/Log.h"
#include "platform/engine/RunServices.h"

#include <cstdio>
#include <mutex>

namespace kl {
namespace {

// Log lines may come from worker threads (web, ads); one lock keeps lines whole.
std::mutex& Mutex() {
  // Built on first use, so a static initialiser in another source file can already log.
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
LogSink& Copy() {
  static LogSink s;
  return s;
}
bool g_trace = false;
LogLevel g_level = LogLevel::Info;

// The caller must hold the lock. An installed trace sink gets the line even when g_trace is off,
// and replaces stdout.
void TraceLocked(std::string_view kind, std::string_view text) {
  if (Tracer()) {
    Tracer()(kind, text);
    return;
  }
  if (!g_trace) return;
  std::fprintf(stdout, "%.*s: %.*s\n", static_cast<int>(kind.size()), kind.data(),
               static_cast<int>(text.size()), text.data());
  std::fflush(stdout);
}

}  // namespace

const char* LogLevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Debug: return "debug";
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "info";
}

void LogAt(LogLevel level, std::string_view text) {
  std::lock_guard lock(Mutex());
  // The trace is the scripts' record and keeps every line whatever the level; debug
  // lines, new with the level, join it only when asked for.
  const bool written = level >= g_level;
  if (written) {
    if (Copy()) Copy()(level, text);
    if (Sink()) {
      Sink()(level, text);
    } else {
      std::fprintf(stderr, "[%s] %.*s\n", LogLevelName(level), static_cast<int>(text.size()),
                   text.data());
    }
  }
  // At level Warning, an Info line skips copy and sink but is still traced, while a Debug line
  // goes nowhere.
  if (level != LogLevel::Debug || written) TraceLocked("log", text);
}

void LogDebug(std::string_view text) { LogAt(LogLevel::Debug, text); }
void Log(std::string_view text) { LogAt(LogLevel::Info, text); }
void LogWarning(std::string_view text) { LogAt(LogLevel::Warning, text); }
void LogError(std::string_view text) { LogAt(LogLevel::Error, text); }

void SetLogSink(LogSink sink) {
  std::lock_guard lock(Mutex());
  Sink() = std::move(sink);
}

void SetLogLevel(LogLevel level) {
  std::lock_guard lock(Mutex());
  g_level = level;
}

LogLevel GetLogLevel() {
  std::lock_guard lock(Mutex());
  return g_level;
}

void SetLogCopy(LogSink copy) {
  std::lock_guard lock(Mutex());
  Copy() = std::move(copy);
}

void SetTraceEnabled(bool enabled) {
  std::lock_guard lock(Mutex());
  g_trace = enabled;
}

bool TraceEnabled() {
  std::lock_guard lock(Mutex());
  // An installed sink counts as tracing, because TraceLocked feeds it whatever the flag says.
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
  SetLogSink({});
  SetTraceSink({});
  SetTraceEnabled(false);
});

}  // namespace kl
