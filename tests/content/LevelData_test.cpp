#include <gtest/gtest.h>

#include "content/LevelData.h"

namespace kl::content {
namespace {

TEST(LevelData, EveryShippedLevelIsValid) {
  const auto& files = LevelFiles();
  ASSERT_EQ(files.size(), 20u);
  for (const DataFile& f : files) {
    LevelParse p = ParseLevel(f.text, f.name);
    ASSERT_TRUE(p.level) << p.error;
    EXPECT_GT(p.level->timeLimit, 0) << f.name;
    EXPECT_FALSE(p.level->tasks.empty()) << f.name;
  }
}

TEST(LevelData, ErrorsNameFileAndField) {
  struct Case {
    const char* json;
    const char* error;
  };
  const char* start = R"("start": {"position": [0, 0, 0]})";
  const Case cases[] = {
      {"[]", "level07.json: not a JSON object"},
      {"{", "level07.json: not a JSON object"},
      {R"({"timeLimit": 60, "health": 3, "tasks": []})", "level07.json: field 'instruction': missing"},
      {R"({"instruction": "", "timeLimit": "60", "health": 3, "tasks": []})",
       "level07.json: field 'timeLimit': expected a number"},
      {R"({"instruction": "", "timeLimit": 0, "health": 3, "tasks": []})",
       "level07.json: field 'timeLimit': must be greater than 0"},
      {R"({"instruction": "", "timeLimit": 9, "health": 2.5, "tasks": []})",
       "level07.json: field 'health': expected a whole number"},
      {R"({"instruction": "", "timeLimit": 9, "health": 3, "start": {"position": [0, 0]}, "tasks": []})",
       "level07.json: field 'start.position': expected 3 numbers"},
  };
  for (const Case& c : cases) {
    LevelParse p = ParseLevel(c.json, "level07.json");
    EXPECT_FALSE(p.level) << c.json;
    EXPECT_EQ(p.error, c.error) << c.json;
  }
  std::string badTask = std::string(R"({"instruction": "", "timeLimit": 9, "health": 3, )") + start +
                        R"(, "tasks": [{"type": "checkpoint", "position": [0, 0, 1]}, {"type": "teleport", "position": [0, 0, 1]}]})";
  EXPECT_EQ(ParseLevel(badTask, "level07.json").error,
            "level07.json: field 'tasks[1].type': unknown task type 'teleport'");
}

}  // namespace
}  // namespace kl::content
