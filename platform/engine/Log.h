#pragma once
// The engine log and the trace stream.
// Every log line goes to the installed sink (stderr by default); when tracing is on
// each line is also printed to stdout as "log: TEXT". Other modules print their own
// trace kinds ("pref", "event", "ad", "scene") through TraceLine. Lines below the
// program's log level (info unless --log-level says otherwise) go nowhere.
#include <functional>
#include <string>
#include <string_view>

namespace kl {

enum class LogLevel { Debug, Info, Warning, Error };

void LogDebug(std::string_view text);
void Log(std::string_view text);
void LogWarning(std::string_view text);
void LogError(std::string_view text);
void LogAt(LogLevel level, std::string_view text);

using LogSink = std::function<void(LogLevel, std::string_view)>;
// Replaces where log lines go; an empty sink restores the default (stderr).
void SetLogSink(LogSink sink);

// The quietest level that is still written; the program's, not a run's, so a run's
// reset leaves it alone.
void SetLogLevel(LogLevel level);
LogLevel GetLogLevel();
const char* LogLevelName(LogLevel level);

// A second place every written line is copied to besides the sink (the log file). It
// belongs to the program too: runs and their resets do not touch it.
void SetLogCopy(LogSink copy);

// Trace lines are "KIND: TEXT" on stdout, only while tracing is enabled.
void SetTraceEnabled(bool enabled);
bool TraceEnabled();
void TraceLine(std::string_view kind, std::string_view text);

// Tests capture trace lines instead of reading stdout; empty restores stdout.
using TraceSink = std::function<void(std::string_view kind, std::string_view text)>;
void SetTraceSink(TraceSink sink);

}  // namespace kl
