// Headless scripts around the vehicle: the camera a level's end is seen from, and a
// vehicle that leaves the world.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "content/LevelData.h"

namespace {

namespace fs = std::filesystem;

struct Outcome {
  int exitCode = -1;
  std::vector<std::string> lines;
};

class VehicleScripts : public ::testing::Test {
 protected:
  VehicleScripts() {
    char tmpl[] = "/tmp/kerbline-vehicle-XXXXXX";
    dir_ = mkdtemp(tmpl);
  }
  ~VehicleScripts() override { fs::remove_all(dir_); }

  Outcome Play(const std::string& script) {
    fs::path file = dir_ / "script.txt";
    std::ofstream(file) << script;
    std::string cmd = std::string(KERBLINE_BINARY) + " --headless --trace --ads empty --seed 1 --data-dir " +
                      (dir_ / "data").string() + " --script " + file.string() + " 2>/dev/null";
    Outcome run;
    std::string out;
    FILE* p = popen(cmd.c_str(), "r");
    char buf[4096];
    for (size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
    int status = pclose(p);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) run.lines.push_back(line);
    return run;
  }
  static std::string LastCamera(const Outcome& run) {
    std::string last;
    for (const std::string& l : run.lines)
      if (l.rfind("camera: ", 0) == 0) last = l;
    return last;
  }

  fs::path dir_;
};

kl::content::LevelParse ReadLevel(const std::string& file) {
  std::ifstream in(std::string(KERBLINE_SOURCE_DIR) + "/content/levels/" + file);
  const std::string text((std::istreambuf_iterator<char>(in)), {});
  return kl::content::ParseLevel(text, file);
}

// Where level 3's parking spot is, from the level's own file.
kl::Vec3 LevelThreeParkingSpot() {
  auto parsed = ReadLevel("level03.json");
  if (!parsed.level) return {};
  for (const auto& task : parsed.level->tasks)
    if (task.type == "parking") return task.position;
  ADD_FAILURE() << "level 3 has no parking spot";
  return {};
}

TEST_F(VehicleScripts, AParkingWinIsSeenFromTheLevelsEndingCamera) {
  const kl::Vec3 spot = LevelThreeParkingSpot();
  Outcome run = Play(
      "pref-int UnlockedLevels 3\n"
      "pref-int Level 3\n"
      "load Game Play\n"
      "frames 2\n"
      // Straight onto the parking spot: the bar fills while it stands there.
      "move Vehicles/Vehicle 1 " + std::to_string(spot.x) + " 0.6 " + std::to_string(spot.z) + "\n"
      "wait 25\n"
      "expect-active Canvas/Level Complete\n"
      "expect-active Levels/Level 3/Ending Rig/Ending Camera\n");
  ASSERT_EQ(run.exitCode, 0);
  EXPECT_EQ(LastCamera(run), "camera: Levels/Level 3/Ending Rig/Ending Camera");
}

TEST_F(VehicleScripts, AVehicleMovedBelowTheGroundFailsTheLevel) {
  Outcome run = Play(
      "pref-int Level 1\n"
      "load Game Play\n"
      "frames 2\n"
      "expect-inactive Canvas/Level Failed\n"
      // Far below the ground, so nothing but the fall itself ends the level.
      "move Vehicles/Vehicle 1 0 -50 0\n"
      "wait 1\n"
      "expect-active Canvas/Level Failed\n"
      "expect-text \"Canvas/Level Failed/Reason\" You fell off the world.\n");
  ASSERT_EQ(run.exitCode, 0);
  EXPECT_NE(std::find(run.lines.begin(), run.lines.end(), "event: Level 1 Failed"), run.lines.end());
  EXPECT_EQ(LastCamera(run), "camera: Levels/Level 1/Ending Rig/Ending Camera");
}

}  // namespace

namespace {

// Level 6 runs along a river: driven into it, the level fails and its panel says where.
TEST_F(VehicleScripts, AVehicleInTheRiverFailsTheLevelAndThePanelSaysSo) {
  auto parsed = ReadLevel("level06.json");
  ASSERT_TRUE(parsed.level) << parsed.error;
  const kl::content::HazardData* river = nullptr;
  for (const auto& h : parsed.level->hazards)
    if (h.type == "fatal" && h.cause == "river") river = &h;
  ASSERT_NE(river, nullptr) << "level 6 has no river";
  // Just over the water, as a car that rolls in off the bank, and from a height, as one
  // that goes over a bridge's side. Under the water lies the ground beyond the roads,
  // which fails a level too: a fast fall reaches it in the step it meets the water.
  for (float height : {0.3f, 2.0f, 2.5f, 3.5f, 4.0f}) {
    kl::Vec3 p = river->volume.position;
    p.y += river->volume.size.y * 0.5f + height;
    Outcome run = Play(
        "pref-int Level 6\n"
        "load Game Play\n"
        "frames 2\n"
        "move Vehicles/Vehicle 1 " + std::to_string(p.x) + " " + std::to_string(p.y) + " " + std::to_string(p.z) + "\n"
        "wait 1.5\n"
        "expect-active Canvas/Level Failed\n"
        "expect-text \"Canvas/Level Failed/Reason\" You fell in the river.\n");
    EXPECT_EQ(run.exitCode, 0) << "dropped from " << height << " m";
  }
}

}  // namespace
