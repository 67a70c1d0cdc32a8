#include <gtest/gtest.h>

#include "content/LevelData.h"

namespace kl::content {
namespace {

TEST(LevelData, EveryShippedLevelIsValid) {
  const auto& files = LevelFiles();
  ASSERT_EQ(files.size(), 20u);
  int fireLevels = 0;
  for (size_t i = 0; i < files.size(); ++i) {
    const DataFile& f = files[i];
    LevelParse p = ParseLevel(f.text, f.name);
    ASSERT_TRUE(p.level) << p.error;
    EXPECT_GT(p.level->timeLimit, 0) << f.name;
    EXPECT_FALSE(p.level->roads.empty()) << f.name;
    if (p.level->handOver && p.level->handOver->fire) ++fireLevels;
    // Next unlocks the following level only after levels 1 to 9, and a level won
    // through its bar unlocks nothing itself.
    if (p.level->endsThroughProgressBar()) {
      EXPECT_LE(i + 1, 9u) << f.name;
    }
  }
  EXPECT_GE(fireLevels, 2);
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

TEST(LevelData, LayoutErrorsNameTheEntry) {
  const std::string head = R"({"instruction": "", "timeLimit": 9, "health": 3, "start": {"position": [0, 0, 0]}, )";
  const std::string checkpoint = R"("tasks": [{"type": "checkpoint", "position": [0, 1, 5]}])";
  struct Case {
    std::string body;
    const char* error;
  };
  const Case cases[] = {
      {R"("tasks": [])", "level03.json: field 'tasks': a level needs a goal"},
      {checkpoint + R"(, "hazards": [{"type": "lava", "position": [0, 0, 0]}])",
       "level03.json: field 'hazards[0].type': unknown hazard type 'lava'"},
      {checkpoint + R"(, "hazards": [{"type": "fatal", "position": [0, 0, 0], "size": [1, 0, 1]}])",
       "level03.json: field 'hazards[0].size': must be greater than 0"},
      {checkpoint + R"(, "pickups": [{"type": "coin", "position": [1, 2]}])",
       "level03.json: field 'pickups[0].position': expected 3 numbers"},
      {checkpoint + R"(, "pickups": [{"type": "star", "position": [1, 2, 3]}])",
       "level03.json: field 'pickups[0].type': unknown pickup type 'star'"},
      {checkpoint + R"(, "barriers": [{"position": [0, 0, 9], "width": 0}])",
       "level03.json: field 'barriers[0].width': must be greater than 0"},
      {checkpoint + R"(, "slowMotion": [3])", "level03.json: field 'slowMotion[0]': expected an object"},
      {R"("tasks": [{"type": "parking", "position": [0, 1, 5]}, {"type": "parking", "position": [0, 1, 9]}])",
       "level03.json: field 'tasks[1].type': a level has one parking spot"},
      {R"("tasks": [], "handOver": {"characterPoint": {"position": [0, 1, 9]}})",
       "level03.json: field 'handOver': needs a fire or a finish for the firefighter"},
      {R"("tasks": [], "handOver": {"characterPoint": {"position": [0, 1, 9]}, "fire": {"position": [5, 1, 20]}})",
       "level03.json: field 'handOver.waterPoint': missing"},
      {R"("tasks": [], "handOver": {"waterPoint": [1, 1, 1], "fire": {"position": [5, 1, 20]}})",
       "level03.json: field 'handOver.characterPoint': missing"},
      {R"("tasks": [{"type": "parking", "position": [0, 1, 5]}], "handOver": {"characterPoint": {"position": [0, 1, 9]}, "waterPoint": [1, 1, 1], "fire": {"position": [5, 1, 20]}})",
       "level03.json: field 'handOver.fire': a level has one progress bar: a parking spot or a fire"},
  };
  for (const Case& c : cases) {
    std::string json = head + c.body + "}";
    LevelParse p = ParseLevel(json, "level03.json");
    EXPECT_FALSE(p.level) << json;
    EXPECT_EQ(p.error, c.error) << json;
  }
}

TEST(LevelData, FireFightingLevelReadsItsHandOvers) {
  LevelParse p = ParseLevel(R"({"instruction": "Put it out", "timeLimit": 90, "health": 5,
      "start": {"position": [0, 0.6, 0]}, "tasks": [],
      "handOver": {"characterPoint": {"position": [0, 1.5, 100]}, "waterPoint": [20, 1, 110],
                   "fire": {"position": [30, 1, 130], "size": [6, 4, 6]}}})",
                            "level05.json");
  ASSERT_TRUE(p.level) << p.error;
  ASSERT_TRUE(p.level->handOver);
  EXPECT_EQ(p.level->handOver->characterPoint.size.x, 8);  // default spot
  EXPECT_EQ(p.level->handOver->waterPoint->x, 20);
  EXPECT_EQ(p.level->handOver->fire->position.z, 130);
  EXPECT_FALSE(p.level->handOver->finish);
  EXPECT_TRUE(p.level->endsThroughProgressBar());
}

}  // namespace
}  // namespace kl::content
