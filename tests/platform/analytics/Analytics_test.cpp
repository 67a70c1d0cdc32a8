/*
 * Checks that a custom event is both traced and handed to the installed sink, and that the JSONL
 * sink writes it as one valid JSON line. Analytics is used through static calls, so its sink is
 * shared by the whole process and has to be closed after each test. The fixture catches traces and
 * error logs in vectors, which lets a test compare what was written with what was reported.
 * Trouble with the file must not stop the tracing.
 */
#include "platform/analytics/Analytics.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/analytics/JsonlAnalyticsSink.h"
#include "platform/engine/Log.h"
#include "tests/platform/storage/TempDir.h"

namespace kl {
namespace {

// The newline that ends the last event gives no extra empty entry, so the size is the number of
// events. A file that cannot be opened gives an empty vector.
std::vector<std::string> Lines(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Whole seconds, cut down rather than rounded, to match the unit of the "time" field.
std::int64_t Now() {
  return std::chrono::duration_cast<std::chrono::seconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

class AnalyticsTest : public ::testing::Test {
 protected:
  AnalyticsTest() {
    SetTraceSink([this](std::string_view kind, std::string_view text) {
      if (kind == "event") traces.push_back("event: " + std::string(text));
    });
    SetLogSink([this](LogLevel level, std::string_view text) {
      if (level == LogLevel::Error) errors.emplace_back(text);
    });
  }
  // Both sinks capture this, so they are removed before the vectors go. Analytics closes first,
  // while an error logged on closing still has somewhere to land.
  ~AnalyticsTest() override {
    Analytics::Close();
    SetTraceSink({});
    SetLogSink({});
  }

  testing::TempDir tmp;
  std::vector<std::string> traces;
  std::vector<std::string> errors;
};

TEST_F(AnalyticsTest, LinesAreValidJsonWhateverTheName) {
  struct Case {
    std::string name;
    std::string readBack;
  };
  // The nul case passes its length, 8, because a plain literal would end at the nul. The byte \xff
  // is not valid UTF-8 and comes back as the replacement character U+FFFD, the one row where the
  // two strings differ.
  const Case cases[] = {
      {"Level 3 start with car 2", "Level 3 start with car 2"},
      {"say \"hi\"", "say \"hi\""},
      {"two\nlines\r\tand\\slash", "two\nlines\r\tand\\slash"},
      {std::string("nul\0and\x01", 8), std::string("nul\0and\x01", 8)},
      {"Tävvi 🚗", "Tävvi 🚗"},
      {"bad \xff byte", "bad \xef\xbf\xbd byte"},
      {"", ""},
  };
  for (const Case& c : cases) {
    const std::string line = JsonlAnalyticsSink::FormatLine(c.name, 1700000000);
    ASSERT_TRUE(line.ends_with("\n")) << line;
    // The first newline must also be the last character, so a newline inside a name has to be
    // escaped.
    EXPECT_EQ(line.find('\n'), line.size() - 1) << "one line per event: " << line;
    nlohmann::json parsed = nlohmann::json::parse(line);
    EXPECT_EQ(parsed["event"], c.readBack);
    EXPECT_EQ(parsed["time"], 1700000000);
  }
  EXPECT_EQ(JsonlAnalyticsSink::FormatLine("Main Menu", 5), "{\"event\":\"Main Menu\",\"time\":5}\n");
}

TEST_F(AnalyticsTest, OpenAppendsEventsToTheFile) {
  // The clock is read before and after the events, so each time can be checked against a range
  // instead of an exact second.
  const std::int64_t before = Now();
  Analytics::Open(tmp.Path());
  Analytics::CustomEvent("Main Menu");
  Analytics::CustomEvent("Level \"1\" Complete");
  // Opening again later appends rather than starting over.
  Analytics::Open(tmp.Path());
  Analytics::CustomEvent("Level Selection");
  const std::int64_t after = Now();

  std::vector<std::string> lines = Lines(tmp / std::string(Analytics::kFileName));
  // Must stop the test on a mismatch, since the loop below indexes names by line and a fourth line
  // would read past its end.
  ASSERT_EQ(lines.size(), 3u);
  const char* names[] = {"Main Menu", "Level \"1\" Complete", "Level Selection"};
  for (std::size_t i = 0; i < lines.size(); ++i) {
    nlohmann::json parsed = nlohmann::json::parse(lines[i]);
    EXPECT_EQ(parsed["event"], names[i]);
    EXPECT_GE(parsed["time"].get<std::int64_t>(), before);
    EXPECT_LE(parsed["time"].get<std::int64_t>(), after);
  }
  EXPECT_EQ(traces, (std::vector<std::string>{"event: Main Menu", "event: Level \"1\" Complete",
                                              "event: Level Selection"}));
  EXPECT_TRUE(errors.empty());
}

TEST_F(AnalyticsTest, BeforeOpenEventsAreOnlyTraced) {
  Analytics::CustomEvent("Main Menu");
  EXPECT_EQ(traces, std::vector<std::string>{"event: Main Menu"});
  EXPECT_TRUE(tmp.Entries().empty());
}

TEST_F(AnalyticsTest, InstalledSinkSeesEveryEvent) {
  // The recorder is given away with its unique_ptr, so it writes to a vector that the test keeps.
  struct Recorder : AnalyticsSink {
    explicit Recorder(std::vector<std::string>& seen) : seen(seen) {}
    void Record(std::string_view name, std::int64_t) override { seen.emplace_back(name); }
    std::vector<std::string>& seen;
  };
  std::vector<std::string> seen;
  Analytics::SetSink(std::make_unique<Recorder>(seen));
  Analytics::CustomEvent("Level 1 Time Up");
  Analytics::CustomEvent("Level 1 Failed");
  EXPECT_EQ(seen, (std::vector<std::string>{"Level 1 Time Up", "Level 1 Failed"}));
}

TEST_F(AnalyticsTest, FileErrorsAreLoggedOnceAndEventsStillTraced) {
  struct Case {
    const char* name;
    std::filesystem::path file;
  };
  // The two rows fail at different points: a file in a missing folder cannot be opened, while
  // /dev/full opens and then refuses the data.
  const Case cases[] = {
      {"folder missing", tmp / "missing/analytics.jsonl"},
      {"disk full", "/dev/full"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    errors.clear();
    traces.clear();
    // A new sink for each row, so "once" counts per sink: three events give one error and three
    // traces.
    Analytics::SetSink(std::make_unique<JsonlAnalyticsSink>(c.file));
    for (int i = 0; i < 3; ++i) Analytics::CustomEvent("Main Menu");
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_EQ(traces.size(), 3u);
  }
}

}  // namespace
}  // namespace kl
