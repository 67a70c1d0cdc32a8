// Every #include must point down the module map: a module may include its own folder
// and the folders of the modules it links, directly or through them; tests of a layer
// may not reach above it. The compiler enforces the same map through each module's
// include tree; this test also catches headers outside any module and files no module
// builds, and names the offending line.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// One parsed module map, filled by ParseMap and read by Reach and the checks. A folder is a key
// even when it links nothing, so deps.count(folder) tells whether a module owns that folder.
struct ModuleMap {
  std::map<std::string, std::set<std::string>> deps;  // folder -> folders it links
};

// A row holds a target, its folder and the targets it links. Links are named by target, so rows
// are kept until the end and turned into folders only when the whole map is read; a target may
// therefore be named before its own row.
ModuleMap ParseMap(std::istream& in) {
  std::map<std::string, std::string> folderOf;  // target -> folder
  std::vector<std::pair<std::string, std::vector<std::string>>> rows;
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::string target, folder, dep;
    if (!(words >> target >> folder)) continue;
    folderOf[target] = folder;
    std::vector<std::string> targets;
    while (words >> dep) targets.push_back(dep);
    rows.emplace_back(folder, targets);
  }
  ModuleMap map;
  for (auto& [folder, targets] : rows) {
    // operator[] creates the entry even for a module with no links, and merges targets that share
    // a folder. Names that match no target are dropped, as is a link back to the same folder.
    auto& out = map.deps[folder];
    for (auto& t : targets)
      if (auto it = folderOf.find(t); it != folderOf.end() && it->second != folder) out.insert(it->second);
  }
  return map;
}

// Walks the links from the given folder until no new folder turns up. The seen set queues a folder
// only once, so a cycle in the map still ends. In the fixture, game/progress/garage reaches
// game/frontend and platform/ui, then through them game/keys and platform/engine. The start folder
// is not added by itself, so CheckModuleFile compares against it separately.
std::set<std::string> Reach(const ModuleMap& map, const std::string& folder) {
  std::set<std::string> seen;
  std::vector<std::string> todo{folder};
  while (!todo.empty()) {
    std::string f = todo.back();
    todo.pop_back();
    auto it = map.deps.find(f);
    if (it == map.deps.end()) continue;
    for (auto& d : it->second)
      if (seen.insert(d).second) todo.push_back(d);
  }
  return seen;
}

// The slash at the end of each prefix keeps a folder named application from passing as app. Paths
// outside these four trees, like gtest/gtest.h, are not checked against the map.
bool IsLayered(const std::string& path) {
  for (const char* top : {"platform/", "game/", "content/", "app/"})
    if (path.rfind(top, 0) == 0) return true;
  return false;
}

std::string FolderOf(const std::string& path) {
  auto slash = path.rfind('/');
  return slash == std::string::npos ? "" : path.substr(0, slash);
}

struct Include {
  int line;
  std::string path;
};

// Reads the stream to its end, so one stream serves one call. Only quoted includes count, and the
// anchored pattern skips those behind a line comment; lines are numbered from 1.
std::vector<Include> IncludesOf(std::istream& in) {
  // The re delimiter is needed because the pattern itself contains a closing parenthesis followed
  // by a quote, which would end a plain raw string.
  static const std::regex kInclude(R"re(^\s*#\s*include\s*"([^"]+)")re");
  std::vector<Include> out;
  std::string text;
  int n = 0;
  std::smatch m;
  while (std::getline(in, text)) {
    ++n;
    if (std::regex_search(text, m, kInclude)) out.push_back({n, m[1]});
  }
  return out;
}

// Problems with one source file's includes; `folder` is the file's module folder.
std::vector<std::string> CheckModuleFile(const ModuleMap& map, const std::string& file,
                                         const std::string& folder, std::istream& text) {
  std::vector<std::string> problems;
  const auto reach = Reach(map, folder);
  for (const auto& inc : IncludesOf(text)) {
    if (!IsLayered(inc.path)) continue;
    const std::string target = FolderOf(inc.path);
    const std::string where = file + ":" + std::to_string(inc.line) + " includes " + inc.path;
    // The missing-module test comes first, since a folder outside the map is never in reach and
    // would otherwise be reported as a missing dependency.
    if (!map.deps.count(target))
      problems.push_back(where + ", which is in no module");
    else if (target != folder && !reach.count(target))
      problems.push_back(where + ", but " + folder + " does not depend on " + target);
  }
  return problems;
}

// Tests of a layer may include their own layer and those below it, never above.
std::vector<std::string> CheckTestFile(const std::string& file, std::istream& text) {
  static const std::vector<std::pair<std::string, std::vector<std::string>>> kAbove = {
      {"tests/platform/", {"game/", "content/", "app/"}},
      {"tests/game/", {"content/", "app/"}},
      {"tests/content/", {"app/"}},
  };
  std::vector<std::string> problems;
  // The prefixes exclude each other, so the stream is read for at most one of them. A test file
  // that matches none, such as one in tests/layers/, yields no problems.
  for (const auto& [prefix, above] : kAbove) {
    if (file.rfind(prefix, 0) != 0) continue;
    for (const auto& inc : IncludesOf(text))
      for (const auto& top : above)
        if (inc.path.rfind(top, 0) == 0 || inc.path.rfind("tests/" + top, 0) == 0)
          problems.push_back(file + ":" + std::to_string(inc.line) + " includes " + inc.path +
                             ", above the layer it tests");
  }
  return problems;
}

bool IsSource(const fs::path& p) { return p.extension() == ".h" || p.extension() == ".cpp"; }

// A map file that fails to open gives an empty map rather than an error; the size assertion in the
// tree test catches that.
ModuleMap LoadRealMap() {
  std::ifstream in(KERBLINE_MODULE_MAP);
  return ParseMap(in);
}

std::string Join(const std::vector<std::string>& lines) {
  std::string out;
  for (auto& l : lines) out += l + "\n";
  return out;
}

const ModuleMap& Fixture() {
  static const ModuleMap map = [] {
    std::istringstream in(
        "kerbline_core platform/engine\n"
        "kerbline_engine platform/engine kerbline_core\n"
        "kerbline_ui platform/ui kerbline_engine\n"
        "kerbline_game_keys game/keys\n"
        "kerbline_game_frontend game/frontend kerbline_engine kerbline_game_keys\n"
        "kerbline_game_garage game/progress/garage kerbline_game_frontend kerbline_ui\n");
    return ParseMap(in);
  }();
  return map;
}

}  // namespace

TEST(Layers, ChecksIncludesAgainstTheMap) {
  struct Case {
    const char* folder;
    const char* include;
    bool ok;
  } cases[] = {
      {"game/progress/garage", "game/progress/garage/Own.h", true},
      {"game/progress/garage", "game/frontend/Dialogue.h", true},   // direct dependency
      {"game/progress/garage", "game/keys/PrefKeys.h", true},       // through frontend
      {"game/progress/garage", "platform/engine/Engine.h", true},   // through two modules
      {"platform/ui", "game/frontend/Dialogue.h", false},           // upward
      {"game/frontend", "game/progress/garage/Own.h", false},       // sideways
      {"game/frontend", "game/nowhere/X.h", false},                 // no such module
      {"game/frontend", "game/progress/Gone.h", false},             // folder with no module
      {"game/frontend", "gtest/gtest.h", true},                     // outside the tree
  };
  for (const auto& c : cases) {
    std::istringstream text(std::string("// a file\n#include \"") + c.include + "\"\n");
    auto problems = CheckModuleFile(Fixture(), "f.cpp", c.folder, text);
    EXPECT_EQ(problems.empty(), c.ok) << c.folder << " -> " << c.include << "\n" << Join(problems);
  }
}

TEST(Layers, TestsMayNotReachAboveTheirLayer) {
  std::istringstream bad("#include \"game/level/GameManager.h\"\n#include \"tests/content/X.h\"\n");
  // Two hits: one for a game header and one for a test header of content, as the tests/ mirror of
  // a higher layer is barred as well.
  EXPECT_EQ(CheckTestFile("tests/platform/engine/A_test.cpp", bad).size(), 2u);
  std::istringstream good("#include \"platform/engine/Engine.h\"\n#include \"tests/game/level/LevelScene.h\"\n");
  EXPECT_TRUE(CheckTestFile("tests/game/level/objectives/B_test.cpp", good).empty());
}

TEST(Layers, EveryIncludeInTheTreePointsDown) {
  const ModuleMap map = LoadRealMap();
  // Stops here if the map did not load, because otherwise each module file would be reported as
  // built by no module.
  ASSERT_GT(map.deps.size(), 20u) << "module map missing: " << KERBLINE_MODULE_MAP;
  const fs::path root = KERBLINE_SOURCE_DIR;
  std::vector<std::string> problems;
  for (const char* top : {"platform", "game", "content", "app", "tests"}) {
    for (const auto& entry : fs::recursive_directory_iterator(root / top)) {
      if (!entry.is_regular_file() || !IsSource(entry.path())) continue;
      // Forward slashes on every platform, as the prefixes and map folders are written with them.
      const std::string file = fs::relative(entry.path(), root).generic_string();
      std::ifstream text(entry.path());
      std::vector<std::string> found;
      if (file.rfind("tests/", 0) == 0) {
        found = CheckTestFile(file, text);
      } else if (const std::string folder = FolderOf(file); map.deps.count(folder)) {
        found = CheckModuleFile(map, file, folder, text);
      } else {
        found.push_back(file + " is in a folder that no module builds");
      }
      problems.insert(problems.end(), found.begin(), found.end());
    }
  }
  EXPECT_TRUE(problems.empty()) << Join(problems);
}
