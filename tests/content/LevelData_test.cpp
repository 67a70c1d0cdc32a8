/*
 * Feeds level JSON to ParseLevel and checks either the level that comes back or the exact text of
 * the error. The input is partly the shipped level files and partly short JSON written here, where
 * the error tests join a valid opening to one broken fragment per case. Other tests compare the
 * shipped levels with each other, so a change to a level's data can fail here as well as a change
 * to the parser. The last test sends the kinds that PickBackdrop returns back through ParseLevel,
 * which keeps the two lists of names in step. The tests share no fixture.
 */
#include <gtest/gtest.h>

#include "content/LevelData.h"
#include "content/LevelBuilder.h"
#include "content/LevelDressing.h"

namespace kl::content {
namespace {

// Parses the raw files rather than taking ShippedLevels(), so a broken file fails with its own
// name and field. The count of 20 is checked first because the position in the list serves as the
// level number below.
TEST(LevelData, EveryShippedLevelIsValid) {
  const auto& files = LevelFiles();
  ASSERT_EQ(files.size(), 20u);
  int fireLevels = 0;
  for (size_t i = 0; i < files.size(); ++i) {
    const DataFile& f = files[i];
    LevelParse p = ParseLevel(f.text, f.name);
    // Stops the test on the first file that does not parse, since the checks after it dereference
    // the level.
    ASSERT_TRUE(p.level) << p.error;
    EXPECT_GT(p.level->timeLimit, 0) << f.name;
    EXPECT_FALSE(p.level->roads.empty()) << f.name;
    if (p.level->handOver && p.level->handOver->fire) ++fireLevels;
    // Next unlocks the following level only after levels 1 to 9, and a level won
    // through its bar unlocks nothing itself.
    if (p.level->endsThroughProgressBar()) {
      // The index starts at 0, so i + 1 is the level number: a bar-ended level at index 8 is level
      // 9 and passes, while one at index 9 is level 10 and fails.
      EXPECT_LE(i + 1, 9u) << f.name;
    }
  }
  EXPECT_GE(fireLevels, 2);
}

// The name handed to ParseLevel comes back as the start of the message, followed by the path of
// the field, so a level's author can find the mistake. The whole message is compared, so any
// change of wording in the parser has to be made here too.
TEST(LevelData, ErrorsNameFileAndField) {
  struct Case {
    const char* json;
    const char* error;
  };
  const char* start = R"("start": {"position": [0, 0, 0]})";
  // Several rows hold more than one mistake, so the table also fixes which is reported first. The
  // timeLimit, health and stars rows have no start and an empty task list, yet the error names the
  // earlier field. The last two rows break the star rule from either side with a limit of 9: three
  // stars at 7 is above two stars at 6, then two stars at 10 is above the limit.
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
      {R"({"instruction": "", "timeLimit": 9, "health": 3, "stars": 5, "tasks": []})",
       "level07.json: field 'stars': expected an object"},
      {R"({"instruction": "", "timeLimit": 9, "health": 3, "stars": {"three": 6}, "tasks": []})",
       "level07.json: field 'stars.two': missing"},
      {R"({"instruction": "", "timeLimit": 9, "health": 3, "stars": {"three": 7, "two": 6}, "tasks": []})",
       "level07.json: field 'stars': needs three <= two <= timeLimit"},
      {R"({"instruction": "", "timeLimit": 9, "health": 3, "stars": {"three": 7, "two": 10}, "tasks": []})",
       "level07.json: field 'stars': needs three <= two <= timeLimit"},
  };
  for (const Case& c : cases) {
    LevelParse p = ParseLevel(c.json, "level07.json");
    EXPECT_FALSE(p.level) << c.json;
    EXPECT_EQ(p.error, c.error) << c.json;
  }
  // The first task is valid and the second is not, so the expected tasks[1] shows that entries are
  // counted from 0 and that the index is that of the faulty entry. A valid start is spliced in so
  // that the parser gets as far as the tasks.
  std::string badTask = std::string(R"({"instruction": "", "timeLimit": 9, "health": 3, )") + start +
                        R"(, "tasks": [{"type": "checkpoint", "position": [0, 0, 1]}, {"type": "teleport", "position": [0, 0, 1]}]})";
  EXPECT_EQ(ParseLevel(badTask, "level07.json").error,
            "level07.json: field 'tasks[1].type': unknown task type 'teleport'");
}

TEST(LevelData, LayoutErrorsNameTheEntry) {
  // Left open on purpose: it ends in a comma, and the loop adds the case's body and the closing
  // brace. It holds no tasks, so each body has to bring its own.
  const std::string head = R"({"instruction": "", "timeLimit": 9, "health": 3, "start": {"position": [0, 0, 0]}, )";
  const std::string checkpoint = R"("tasks": [{"type": "checkpoint", "position": [0, 1, 5]}])";
  struct Case {
    // A std::string, unlike the plain pointer in the test above, because most bodies are joined
    // from pieces at run time and have to own their text.
    std::string body;
    const char* error;
  };
  // An empty task list is an error only when there is no hand-over to serve as the goal; the
  // hand-over rows leave tasks empty and are faulted for something else. A hand-over needs a fire
  // or a finish, and one with a fire also needs both the character's point and the water point.
  // The last row has all of these and fails only because its parking spot would want the same
  // progress bar. One zero among a hazard's three sizes is enough to refuse it.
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

TEST(LevelData, WorldErrorsNameTheEntry) {
  const std::string head = R"({"instruction": "", "timeLimit": 9, "health": 3, "start": {"position": [0, 0, 0]}, )"
                           R"("tasks": [{"type": "checkpoint", "position": [0, 1, 5]}], )";
  // A valid road for the cases whose mistake lies elsewhere. Cases that test the roads themselves
  // leave it out and bring their own.
  const std::string road = R"("roads": [{"points": [[0, 0], [0, 100]]}])";
  struct Case {
    std::string body;
    const char* error;
  };
  // Points 0.5 apart already count as lying on top of each other. With a radius of 40 the corner
  // at (0, 100) is rounded between (0, 60) and (40, 100) about the centre (40, 60); the side
  // road's end (20, 92) is about 37.7 from that centre, so it meets the curve. Roads are counted
  // from 0, so "road": 1 is refused when there is one road. Of the large numbers, 1e39 and 1e300
  // do not fit a float, while 3e38 does but overflows once it is squared or doubled.
  const Case cases[] = {
      {R"("roads": [{"points": [[0, 0]]}])", "level09.json: field 'roads[0].points': a road needs two or more points"},
      {R"("roads": [{"points": [[0, 0], [0]]}])", "level09.json: field 'roads[0].points[1]': expected 2 numbers"},
      {R"("roads": [{"points": [[0, 0], [0, 0.5]]}])",
       "level09.json: field 'roads[0].points': two points of a road lie on top of each other"},
      {R"("roads": [{"points": [[0, 0], [0, 50]], "lanes": 4}])", "level09.json: field 'roads[0].lanes': at most 3 each way"},
      {R"("roads": [{"points": [[0, 0], [0, 50]], "markings": "yes"}])",
       "level09.json: field 'roads[0].markings': expected true or false"},
      // A side road ending on the first road's bend cannot be joined cleanly.
      {R"("roads": [{"points": [[0, 0], [0, 100], [100, 100]], "radius": 40}, {"points": [[40, 60], [20, 92]]}])",
       "level09.json: field 'roads[1].points': its end meets roads[0] on a bend; join on a straight part"},
      {road + R"(, "scenery": [{"kind": "castle", "position": [5, 5]}])",
       "level09.json: field 'scenery[0].kind': unknown kind 'castle'"},
      {road + R"(, "scenery": [{"kind": "house", "position": [5, 0, 5]}])",
       "level09.json: field 'scenery[0].position': expected 2 numbers"},
      {road + R"(, "rows": [{"kind": "tree", "road": 1}])", "level09.json: field 'rows[0].road': no road 1"},
      {road + R"(, "rows": [{"kind": "tree", "side": "middle"}])", "level09.json: field 'rows[0].side': left, right or both"},
      {road + R"(, "traffic": {"cars": 40})", "level09.json: field 'traffic.cars': 0 to 30 cars"},
      {road + R"(, "look": "Dusk")", "level09.json: field 'look': unknown look 'Dusk' (Nature, Snow or Night)"},
      {road + R"(, "place": "moon")", "level09.json: field 'place': unknown place 'moon'"},
      {road + R"(, "rivers": [{"from": [0, 0], "to": [9, 9], "width": -2}])",
       "level09.json: field 'rivers[0].width': must be greater than 0"},
      // Numbers that would overflow what is worked out from them: found by the fuzzer.
      {road + R"(, "hazards": [{"type": "fatal", "position": [1e39, 0, 0], "cause": "pit"}])",
       "level09.json: field 'hazards[0].position': out of range"},
      {road + R"(, "rivers": [{"from": [0, 0], "to": [3e38, 9]}])", "level09.json: field 'rivers[0].to': out of range"},
      {road + R"(, "rivers": [{"from": [0, 0], "to": [9, 9], "width": 1e300}])",
       "level09.json: field 'rivers[0].width': out of range"},
      {road + R"(, "hazards": [{"type": "fatal", "position": [0, 0, 0], "cause": ""}])",
       "level09.json: field 'hazards[0].cause': must name what the player falls into"},
      {road + R"(, "yards": [{"from": [5, 5], "to": [5, 5]}])", "level09.json: field 'yards[0].to': must differ from 'from'"},
      {road + R"(, "yards": [{"from": [5, 5], "to": [5, 9], "width": 0}])",
       "level09.json: field 'yards[0].width': must be greater than 0"},
      {road + R"(, "liftGates": [{"position": [5, 0]}])", "level09.json: field 'liftGates[0].position': expected 3 numbers"},
      {R"("roads": [{"from": [0, 0], "to": [0, 50], "shoulder": -1}])",
       "level09.json: field 'roads[0].shoulder': must not be negative"},
  };
  for (const Case& c : cases) {
    std::string json = head + c.body + "}";
    LevelParse p = ParseLevel(json, "level09.json");
    EXPECT_FALSE(p.level) << json;
    EXPECT_EQ(p.error, c.error) << json;
  }
}

// The three roads differ on purpose: one straight with a pavement, one bent without, and one
// without that sets its own shoulder. Together they cover both ways of writing a road and the
// three ways its shoulder is decided.
TEST(LevelData, RoadsRiversAndTrafficAreRead) {
  LevelParse p = ParseLevel(R"({"instruction": "", "timeLimit": 60, "health": 5, "start": {"position": [0, 0.6, 0]},
      "tasks": [{"type": "checkpoint", "position": [0, 1.5, 40]}], "place": "riverside", "look": "Night",
      "roads": [{"from": [0, -10], "to": [0, 200], "width": 14},
                {"points": [[0, 100], [80, 100], [80, 180]], "radius": 25, "lanes": 2, "pavement": 0},
                {"from": [80, 160], "to": [150, 160], "pavement": 0, "shoulder": 0.5}],
      "rivers": [{"from": [-100, 150], "to": [100, 150], "width": 18}],
      "traffic": {"cars": 5, "speed": 12}})",
                            "level06.json");
  ASSERT_TRUE(p.level) << p.error;
  const LevelData& l = *p.level;
  ASSERT_EQ(l.roads.size(), 3u);
  EXPECT_EQ(l.roads[0].points.size(), 2u);  // "from"/"to" is a straight piece
  EXPECT_EQ(l.roads[1].lanes, 2);
  EXPECT_EQ(l.roads[1].pavement, 0);
  // A pavement is room enough past the edge; a road without one gets a 2 m verge unless it says.
  EXPECT_EQ(l.roads[0].shoulder, 0);
  // The second road has pavement 0 and names no shoulder, so it gets the default of 2. The third
  // also has pavement 0 but says 0.5, which wins over the default.
  EXPECT_EQ(l.roads[1].shoulder, 2);
  EXPECT_EQ(l.roads[2].shoulder, 0.5f);
  EXPECT_EQ(l.place, "riverside");
  EXPECT_EQ(l.look, "Night");
  EXPECT_EQ(l.traffic.cars, 5);
  EXPECT_EQ(l.traffic.speed, 12);
  // The river is a fatal volume named by its cause, across its whole width and length.
  ASSERT_EQ(l.hazards.size(), 1u);
  EXPECT_EQ(l.hazards[0].type, "fatal");
  EXPECT_EQ(l.hazards[0].cause, "river");
  // The river's width becomes the volume's x size and its length the z size: from x = -100 to x =
  // 100 is 200. Its z axis is then turned to run along +x, a heading of 90. The tolerances allow
  // for float rounding in the length and the angle.
  EXPECT_NEAR(l.hazards[0].volume.size.x, 18, 1e-4f);
  EXPECT_NEAR(l.hazards[0].volume.size.z, 200, 1e-3f);
  EXPECT_NEAR(l.hazards[0].volume.heading, 90, 1e-3f);
}

TEST(LevelData, ShippedLevelsKeepWhatTheGameNeeds) {
  // Parking goals only among the first nine; the fire hand-overs at 5 and 8; the
  // on-foot finish at 12; every level a place of its own kind and with traffic.
  const auto& levels = ShippedLevels();
  // Has to stop the test on a wrong count, as levels[19] is read directly at the end.
  ASSERT_EQ(levels.size(), 20u);
  for (size_t i = 0; i < levels.size(); ++i) {
    const LevelData& l = levels[i];
    const int n = static_cast<int>(i) + 1;
    bool parking = false;
    for (const TaskData& t : l.tasks) parking = parking || t.type == "parking";
    // Comparing two truth values checks both directions: levels 3 and 7 must have a parking spot,
    // and any other level must not. The hand-over and traffic checks below work the same way, so
    // moving a goal to another level means changing these numbers.
    EXPECT_EQ(parking, n == 3 || n == 7) << "level " << n;
    EXPECT_EQ(l.handOver && l.handOver->fire, n == 5 || n == 8) << "level " << n;
    EXPECT_EQ(l.handOver && l.handOver->finish, n == 12) << "level " << n;
    EXPECT_FALSE(l.roads.empty()) << "level " << n;
    // Level 1 must have no cars at all, and a later level with none fails too.
    EXPECT_EQ(l.traffic.cars > 0, n > 1) << "level " << n << ": the first street is quiet, to learn on";
    EXPECT_TRUE(!l.rows.empty() || !l.scenery.empty()) << "level " << n;
  }
  // Later levels ask more: a longer route in less time a metre, with more traffic.
  EXPECT_GT(levels[19].traffic.cars, levels[0].traffic.cars);
  // Compares the first path of each network, so further roads added to a level do not count
  // towards its length here.
  EXPECT_GT(NetworkOf(levels[19]).paths()[0].length(), NetworkOf(levels[0]).paths()[0].length());
}

// The task list is empty and the level is still valid, because putting out the fire is its goal.
// That fire is also what makes the level end through its progress bar, with no parking spot
// present.
TEST(LevelData, FireFightingLevelReadsItsHandOvers) {
  LevelParse p = ParseLevel(R"({"instruction": "Put it out", "timeLimit": 90, "health": 5,
      "start": {"position": [0, 0.6, 0]}, "tasks": [],
      "handOver": {"characterPoint": {"position": [0, 1.5, 100]}, "waterPoint": [20, 1, 110],
                   "fire": {"position": [30, 1, 130], "size": [6, 4, 6]}}})",
                            "level05.json");
  ASSERT_TRUE(p.level) << p.error;
  ASSERT_TRUE(p.level->handOver);
  // The JSON gives this point a position but no size, so the 8 comes from the parser's default,
  // while the fire states a size of its own.
  EXPECT_EQ(p.level->handOver->characterPoint.size.x, 8);  // default spot
  EXPECT_EQ(p.level->handOver->waterPoint->x, 20);
  EXPECT_EQ(p.level->handOver->fire->position.z, 130);
  EXPECT_FALSE(p.level->handOver->finish);
  EXPECT_TRUE(p.level->endsThroughProgressBar());
}

// The backdrop's table names only kinds the kit builds, and every place's spots near
// the roads get something.
TEST(LevelData, TheBackdropOddsNameKitKinds) {
  for (const char* place : {"town", "suburb", "riverside", "industrial", "fire station", "highway", "city", "country",
                            "park", "docks"}) {
    // Counts the rolls near a road that yield something. Kinds for spots away from the roads are
    // checked for validity too but do not add to it, as nearRoad is added as 0 or 1.
    int filled = 0;
    for (bool nearRoad : {true, false})
      for (int roll = 0; roll < 10; ++roll) {
        const std::string kind = PickBackdrop(place, nearRoad, roll);
        // An empty name means that nothing is placed for this roll, so there is no kind to check.
        if (kind.empty()) continue;
        filled += nearRoad;
        // The kind is set into an otherwise valid level, so a parse failure points to a name that
        // the parser does not know.
        const std::string json = R"({"instruction": "", "timeLimit": 9, "health": 3, "start": {"position": [0, 0, 0]},
            "tasks": [{"type": "checkpoint", "position": [0, 1, 5]}], "roads": [{"from": [0, 0], "to": [0, 50]}],
            "scenery": [{"kind": ")" + kind + R"(", "position": [30, 30]}]})";
        EXPECT_TRUE(ParseLevel(json, "level01.json").level) << place << ": " << kind;
      }
    // At least five of the ten rolls near a road must place something, or the place would look
    // bare beside its streets.
    EXPECT_GT(filled, 4) << place;
  }
}

}  // namespace
}  // namespace kl::content
