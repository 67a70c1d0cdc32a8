// Both level selection designs and the two pagers on small hand-built scenes, with the
// in-memory preferences store and the simulated ad network.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/frontend/Dialogue.h"
#include "game/progress/levels/Level.h"
#include "game/progress/levels/LevelSelection.h"
#include "game/progress/levels/LevelSelectionPageType.h"
#include "game/progress/levels/PageController.h"
#include "game/progress/levels/PageScript.h"
#include "platform/ads/AdServices.h"
#include "platform/ads/SimulatedAdNetwork.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/input/InputState.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "tests/support/SceneTest.h"

namespace kl {
namespace {

// Fixture for both level selection designs. A test seeds "UnlockedLevels", builds one design with
// BuildList or BuildPages and then clicks. It reads the outcome from PlayerPrefs, the lock
// pictures, the recorded trace and the name of the active scene.
class LevelScreens : public test::SceneTest {
 protected:
  LevelScreens() {
    InputState::Main().Reset();
    // The ad services are given pointers into the network member, so the destructor clears them
    // before that member is destroyed.
    ads::AdServices::Install(&network.AdMob(), &network.SecondNetwork());
    // Records each line as "kind: text", for example "event: Level Selection", which is the form
    // Count and AdShows search for. The sink captures this, so it must be removed before the
    // fixture goes.
    SetTraceSink([this](std::string_view kind, std::string_view text) {
      trace.push_back(std::string(kind) + ": " + std::string(text));
    });
    engine.RegisterScene({"Game Play", [] { GameObject::Create("Level Manager"); }});
    engine.SetInputHook([this] { InputState::Main().BeginFrame(engine.unscaledDeltaTime()); });
  }
  ~LevelScreens() override {
    SetTraceSink({});
    ads::AdServices::Clear();
    InputState::Main().Reset();
  }

  // A level button as the designer makes one: a button, a number label, a lock picture.
  static Level* MakeLevel(GameObject* parent, int number, const std::string& name = "") {
    // The name matters beyond display, because the level's lock state is stored under it. The name
    // parameter exists so that a test can give two buttons the same one.
    GameObject* o = GameObject::Create(name.empty() ? "Level " + std::to_string(number) : name, parent);
    o->AddComponent<Button>();
    auto* level = o->AddComponent<Level>();
    level->LevelNo = number;
    level->LevelNoText = GameObject::Create("Number", o)->AddComponent<Text>();
    level->LockImage = GameObject::Create("Lock", o);
    return level;
  }
  static Dialogue* MakePanel(const std::string& name) {
    GameObject* o = GameObject::Create(name);
    auto* d = o->AddComponent<Dialogue>();
    o->SetActive(false);
    return d;
  }

  // LevelSelection over buttons numbered `numbers` in sibling order; with `paged` the
  // buttons are also the pages of a PageController.
  void BuildList(std::vector<int> numbers, bool paged = false) {
    engine.RegisterScene({"Selection", [this, numbers, paged] {
      GameObject* screen = GameObject::Create("Level Selection");
      list = screen->AddComponent<LevelSelection>();
      GameObject* parent = GameObject::Create("Levels", screen);
      for (int n : numbers) {
        Level* level = MakeLevel(parent, n);
        // No click listener is added here, unlike in BuildPages. The click finds its way to the
        // list through this link.
        level->levelSelection = list;
        // Entries are appended and never removed here, so a test that builds more than once has to
        // clear levels first.
        levels.push_back(level);
      }
      list->LevelsParent = parent;
      list->LevelLockDiaogue = lockNotice = MakePanel("Level Locked");
      list->Loading = loading = GameObject::Create("Loading");
      loading->SetActive(false);
      list->vehicleSelection = garage = GameObject::Create("Vehicle Selection");
      garage->SetActive(false);
      if (paged) {
        // The controller sits on the parent of the buttons, so each level button is also one page
        // and the page index equals the button's position.
        pager = parent->AddComponent<PageController>();
        pager->NextButton = next = GameObject::Create("Next");
        next->AddComponent<Button>();
        pager->PreviousButton = previous = GameObject::Create("Previous");
        previous->AddComponent<Button>();
        list->pageController = pager;
      }
    }});
    engine.LoadSceneImmediately("Selection");
    Frame();
  }
  // LevelSelectionPageType over pages of buttons; every button's handler passes its object.
  void BuildPages(std::vector<int> perPage) {
    engine.RegisterScene({"Selection", [this, perPage] {
      GameObject* screen = GameObject::Create("Level Pages");
      pages = screen->AddComponent<LevelSelectionPageType>();
      int number = 1;
      for (size_t p = 0; p < perPage.size(); ++p) {
        GameObject* page = GameObject::Create("Page " + std::to_string(p + 1), screen);
        for (int i = 0; i < perPage[p]; ++i) {
          Level* level = MakeLevel(page, number++);
          GameObject* button = level->gameObject();
          // The button is captured by value, since the local variable is gone by the time anyone
          // clicks.
          button->GetComponent<Button>()->onClick.AddListener([this, button] { pages->LevelButtonClicked(button); });
          levels.push_back(level);
        }
        pages->Pages.emplace_back(page);
      }
      lockPanel = MakePanel("Level Locked");
      pages->LevelLockDiaogue = lockPanel->gameObject();
      pages->Loading = loading = GameObject::Create("Loading");
      loading->SetActive(false);
    }});
    engine.LoadSceneImmediately("Selection");
    Frame();
  }
  void Click(Level* level) { level->gameObject()->GetComponent<Button>()->Click(); }
  // Looks at the picture only. Whether the level may be played is decided by its number, and the
  // two can disagree, as the test on position and number shows.
  bool Locked(int i) const { return levels[static_cast<size_t>(i)]->LockImage->activeSelf(); }
  int Count(const std::string& line) const {
    return static_cast<int>(std::count(trace.begin(), trace.end(), line));
  }
  int AdShows() const {
    // rfind with position 0 can match only at the very start, so this is a prefix test that
    // ignores the rest of the line.
    return static_cast<int>(std::count_if(trace.begin(), trace.end(), [](const std::string& t) {
      return t.rfind("ad: second-network show ", 0) == 0;
    }));
  }
  // The frame that applies the scene switch.
  std::string SceneAfterFrame() {
    Frame();
    return engine.activeSceneName();
  }

  ads::SimulatedAdNetwork network;
  std::vector<std::string> trace;
  std::vector<Level*> levels;
  LevelSelection* list = nullptr;
  LevelSelectionPageType* pages = nullptr;
  PageController* pager = nullptr;
  Dialogue *lockNotice = nullptr, *lockPanel = nullptr;
  GameObject *loading = nullptr, *garage = nullptr, *next = nullptr, *previous = nullptr;
};

// With nothing stored, the count becomes 1 and is written back. Unlocking writes the button's key,
// while a level locked at the start gets no key at all. The extra frame at the end shows that the
// refused click didn't leave a scene switch waiting.
TEST_F(LevelScreens, FirstRunUnlocksOnlyTheFirstLevel) {
  BuildList({1, 2, 3});
  EXPECT_EQ(Count("event: Level Selection"), 1);
  EXPECT_EQ(PlayerPrefs::GetInt("UnlockedLevels"), 1);
  EXPECT_FALSE(Locked(0));
  EXPECT_TRUE(Locked(1));
  EXPECT_EQ(PlayerPrefs::GetInt("Level 1"), 1);
  EXPECT_FALSE(PlayerPrefs::HasKey("Level 2"));
  EXPECT_EQ(levels[1]->LevelNoText->text(), "2");
  EXPECT_EQ(levels[1]->LevelName, "Level 2");
  Click(levels[1]);
  EXPECT_TRUE(lockNotice->gameObject()->activeSelf());
  EXPECT_FALSE(PlayerPrefs::HasKey("Level"));
  EXPECT_FALSE(loading->activeSelf());
  EXPECT_EQ(SceneAfterFrame(), "Selection");
}

// The third button is level 3, the last one the count allows. The loading panel is checked before
// the next frame, because that frame replaces the scene.
TEST_F(LevelScreens, ChoosingALevelWritesItLoadsGamePlayAndShowsAnAdvert) {
  PlayerPrefs::SetInt("UnlockedLevels", 3);
  BuildList({1, 2, 3});
  Click(levels[2]);
  EXPECT_EQ(PlayerPrefs::GetInt("Level"), 3);
  EXPECT_TRUE(loading->activeSelf());
  EXPECT_EQ(AdShows(), 1);
  EXPECT_EQ(SceneAfterFrame(), "Game Play");
}

// No level has been chosen yet, so Return starts level 1. A single frame both reads the key and
// carries out the switch.
TEST_F(LevelScreens, ReturnKeyPlaysTheLastChosenLevel) {
  PlayerPrefs::SetInt("UnlockedLevels", 1);
  BuildList({1, 2});
  InputState::Main().PressKey("return");
  Frame();
  EXPECT_EQ(PlayerPrefs::GetInt("Level"), 1);
  EXPECT_EQ(engine.activeSceneName(), "Game Play");
}

// A count of 9 over three buttons must not run past the list. It is kept as stored and not cut
// down to the number of buttons.
TEST_F(LevelScreens, MoreUnlockedThanButtonsUnlocksThemAll) {
  PlayerPrefs::SetInt("UnlockedLevels", 9);
  BuildList({1, 2, 3});
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(Locked(i)) << i;
  EXPECT_EQ(list->unlockedLevels(), 9);
  EXPECT_FALSE(lockNotice->gameObject()->activeSelf());
}

// A stored count no level could be played with (a hand-edited or damaged file) is
// repaired for both designs, so the game is never soft-locked.
TEST_F(LevelScreens, UnlockedCountOutsideThePlayableRangeIsRepaired) {
  // The count is brought to the nearest end of the range 1 to 20, so -4 becomes 1 and 500 becomes
  // 20, whichever design loads it.
  struct Case {
    int stored, repaired;
    bool paged;
  } cases[] = {{-4, 1, false}, {-4, 1, true}, {500, 20, false}, {500, 20, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.stored) + (c.paged ? " paged" : " list"));
    PlayerPrefs::Close();
    // BuildList and BuildPages only append, so without this levels[0] would be a button of the
    // scene from the round before.
    levels.clear();
    PlayerPrefs::SetInt("UnlockedLevels", c.stored);
    if (c.paged) {
      BuildPages({2});
    } else {
      BuildList({1, 2});
    }
    EXPECT_EQ(PlayerPrefs::GetInt("UnlockedLevels"), c.repaired);
    EXPECT_FALSE(Locked(0));
    Click(levels[0]);
    EXPECT_EQ(PlayerPrefs::GetInt("Level"), 1);
    EXPECT_EQ(SceneAfterFrame(), "Game Play");
  }
}

// Unlocking goes by position in the list, playing by the level's number.
TEST_F(LevelScreens, UnlockingByPositionPlayingByNumber) {
  // With one level unlocked, position 0 loses its lock picture, but its number 3 is above the
  // count and the click is refused. Position 1 shows a lock, yet its number 1 is within the count
  // and it plays.
  BuildList({3, 1, 2});
  EXPECT_FALSE(Locked(0));
  EXPECT_TRUE(Locked(1));
  Click(levels[0]);  // unlocked picture, but level 3
  EXPECT_TRUE(lockNotice->gameObject()->activeSelf());
  EXPECT_FALSE(PlayerPrefs::HasKey("Level"));
  Click(levels[1]);  // shows a lock, but level 1 may be played
  EXPECT_EQ(PlayerPrefs::GetInt("Level"), 1);
}

TEST_F(LevelScreens, ClickResetsEveryButtonScaleEvenForALockedLevel) {
  BuildList({1, 2, 3});
  // Any scale other than the result would do here. The refused click on level 3 must still set all
  // three buttons to 1, 1, 0, and z really does end at 0.
  for (Level* l : levels) l->transform().setLocalScale({1.2f, 1.2f, 1.2f});
  Click(levels[2]);
  for (Level* l : levels) {
    Vec3 s = l->transform().localScale();
    EXPECT_EQ(s.x, 1);
    EXPECT_EQ(s.y, 1);
    EXPECT_EQ(s.z, 0);
  }
}

TEST_F(LevelScreens, ButtonsWithTheSameNameShareOneKey) {
  // Built by hand because BuildList names its buttons after their numbers. Both twins use the key
  // "Twin": the first is unlocked and writes 1, and the second, locked at the start, must not
  // overwrite it. Only an explicit LockLevel writes 0.
  engine.RegisterScene({"Selection", [this] {
    GameObject* screen = GameObject::Create("Level Selection");
    list = screen->AddComponent<LevelSelection>();
    GameObject* parent = GameObject::Create("Levels", screen);
    MakeLevel(parent, 1, "Twin");
    MakeLevel(parent, 2, "Twin");
    list->LevelsParent = parent;
  }});
  PlayerPrefs::SetInt("UnlockedLevels", 1);
  engine.LoadSceneImmediately("Selection");
  Frame();
  EXPECT_EQ(PlayerPrefs::GetInt("Twin"), 1);
  auto* first = list->gameObject()->Find("Levels")->GetChild(0)->GetComponent<Level>();
  first->LockLevel();
  EXPECT_EQ(PlayerPrefs::GetInt("Twin"), 0);
  EXPECT_TRUE(first->Locked);
  EXPECT_TRUE(first->LockImage->activeSelf());
}

// Two presses lead to page index 2, which is level 3. The button handed to LevelButtonClicked is
// level 1, so a stored 3 proves that the shown page decides.
TEST_F(LevelScreens, PagedListPlaysTheShownPageWhicheverButtonWasPressed) {
  PlayerPrefs::SetInt("UnlockedLevels", 3);
  BuildList({1, 2, 3, 4}, true);
  EXPECT_TRUE(levels[0]->gameObject()->activeSelf());
  EXPECT_FALSE(levels[1]->gameObject()->activeSelf());
  next->GetComponent<Button>()->Click();
  next->GetComponent<Button>()->Click();
  EXPECT_EQ(pager->selectedPageIndex, 2);
  list->LevelButtonClicked(levels[0]);
  EXPECT_EQ(PlayerPrefs::GetInt("Level"), 3);
  EXPECT_EQ(SceneAfterFrame(), "Game Play");
}

// Page index 1 is level 2, above the count of 1. Next goes through the same lock check as a click
// and opens the same notice.
TEST_F(LevelScreens, PagedListRefusesALockedPage) {
  PlayerPrefs::SetInt("UnlockedLevels", 1);
  BuildList({1, 2}, true);
  pager->nextPage();
  list->Next();
  EXPECT_TRUE(lockNotice->gameObject()->activeSelf());
  EXPECT_FALSE(PlayerPrefs::HasKey("Level"));
}

// With three pages the index stays within 0 and 2 and never wraps, and the arrow that leads
// nowhere is hidden.
TEST_F(LevelScreens, PageControllerStopsAtBothEnds) {
  BuildList({1, 2, 3}, true);
  EXPECT_FALSE(previous->activeSelf());
  pager->previousPage();
  EXPECT_EQ(pager->selectedPageIndex, 0);
  pager->nextPage();
  EXPECT_TRUE(previous->activeSelf());
  EXPECT_TRUE(next->activeSelf());
  pager->nextPage();
  EXPECT_FALSE(next->activeSelf());
  pager->nextPage();
  EXPECT_EQ(pager->selectedPageIndex, 2);
  EXPECT_TRUE(levels[2]->gameObject()->activeSelf());
  EXPECT_FALSE(levels[1]->gameObject()->activeSelf());
  // The other flips call the controller directly. This one goes through the button, to which the
  // test itself never attached a handler.
  previous->GetComponent<Button>()->Click();
  EXPECT_EQ(pager->selectedPageIndex, 1);
  EXPECT_TRUE(levels[1]->gameObject()->activeSelf());
}

TEST_F(LevelScreens, PageControllerWithOneOrNoPagesNeverFlips) {
  for (int count : {0, 1}) {
    SCOPED_TRACE(count);
    // Holds count copies of 1, so the list is empty in the first round and has one level in the
    // second. With no pages the index must still rest at 0.
    std::vector<int> numbers(static_cast<size_t>(count), 1);
    levels.clear();
    BuildList(numbers, true);
    pager->nextPage();
    pager->previousPage();
    EXPECT_EQ(pager->selectedPageIndex, 0);
    EXPECT_EQ(pager->pageCount(), count);
  }
}

TEST_F(LevelScreens, BackShowsTheGarage) {
  BuildList({1});
  list->Back();
  EXPECT_FALSE(list->gameObject()->activeSelf());
  EXPECT_TRUE(garage->activeSelf());
}

// Positions run on across the pages, so a count of 3 covers the first page and the first button of
// the second, at index 2. Unlike the list design, playing from here shows no advert.
TEST_F(LevelScreens, PagedDesignUnlocksAcrossPagesAndPlaysWithoutAnAdvert) {
  PlayerPrefs::SetInt("UnlockedLevels", 3);
  BuildPages({2, 2});
  EXPECT_EQ(pages->levelCount(), 4);
  EXPECT_FALSE(Locked(2));  // first button of the second page
  EXPECT_TRUE(Locked(3));
  Click(levels[3]);
  EXPECT_TRUE(lockPanel->gameObject()->activeSelf());
  EXPECT_FALSE(PlayerPrefs::HasKey("Level"));
  Click(levels[2]);
  EXPECT_EQ(PlayerPrefs::GetInt("Level"), 3);
  EXPECT_TRUE(loading->activeSelf());
  EXPECT_EQ(AdShows(), 0);
  EXPECT_EQ(SceneAfterFrame(), "Game Play");
}

TEST_F(LevelScreens, ButtonOnAPageNotShownYetKeepsItsUnlock) {
  PlayerPrefs::SetInt("UnlockedLevels", 2);
  engine.RegisterScene({"Selection", [this] {
    GameObject* screen = GameObject::Create("Level Pages");
    pages = screen->AddComponent<LevelSelectionPageType>();
    for (int p = 0; p < 2; ++p) {
      GameObject* page = GameObject::Create("Page " + std::to_string(p + 1), screen);
      levels.push_back(MakeLevel(page, p + 1));
      pages->Pages.emplace_back(page);
      // The second page is hidden before the selection starts, so its button is unlocked without
      // ever having been active.
      page->SetActive(p == 0);
    }
  }});
  engine.LoadSceneImmediately("Selection");
  Frame();
  // Whatever a level does on its first activation must not undo the unlock it was given earlier.
  // Both the picture and the Locked flag are checked, since they are separate.
  levels[1]->gameObject()->parent()->SetActive(true);  // its first activation
  EXPECT_FALSE(Locked(1));
  EXPECT_FALSE(levels[1]->Locked);
}

// The first-run rule of the list design holds here too: with nothing stored, 1 is written and only
// the first button is open.
TEST_F(LevelScreens, PagedDesignFirstRunWritesOne) {
  BuildPages({3});
  EXPECT_EQ(PlayerPrefs::GetInt("UnlockedLevels"), 1);
  EXPECT_EQ(pages->unlockedLevels(), 1);
  EXPECT_FALSE(Locked(0));
  EXPECT_TRUE(Locked(1));
}

// PageScript is tested with a bare engine, without the preferences, input or adverts the other
// fixture sets up. The arrow methods are called directly.
class Pager : public ::testing::Test {
 protected:
  void Build(int count) {
    engine.RegisterScene({"Pages", [this, count] {
      GameObject* parent = GameObject::Create("Pages");
      for (int i = 0; i < count; ++i) GameObject::Create("Page " + std::to_string(i + 1), parent);
      script = GameObject::Create("Pager")->AddComponent<PageScript>();
      script->PageParent = parent;
      script->leftButton = left = GameObject::Create("Left");
      script->rightButton = right = GameObject::Create("Right");
    }});
    engine.LoadSceneImmediately("Pages");
    engine.Tick(1.0 / 60.0);
  }
  // The test sets only PageParent, so Pages is the list the script gathered itself. Asking for an
  // index outside it isn't checked here.
  bool Shown(int i) const { return script->Pages[static_cast<size_t>(i)]->activeSelf(); }

  Engine engine;
  PageScript* script = nullptr;
  GameObject *left = nullptr, *right = nullptr;
};

// Over three pages, left at 0 does nothing, two rights reach 2 and a third is ignored. One left
// then lands on 1, the only page from which both arrows are shown.
TEST_F(Pager, ArrowsFlipAndStopAtBothEnds) {
  Build(3);
  EXPECT_TRUE(Shown(0));
  EXPECT_FALSE(Shown(1));
  EXPECT_FALSE(left->activeSelf());
  EXPECT_TRUE(right->activeSelf());
  script->LeftArrowButton();
  EXPECT_EQ(script->selectedPage, 0);
  script->RightArrowButton();
  script->RightArrowButton();
  EXPECT_TRUE(Shown(2));
  EXPECT_FALSE(Shown(0));
  EXPECT_FALSE(right->activeSelf());
  EXPECT_TRUE(left->activeSelf());
  script->RightArrowButton();
  EXPECT_EQ(script->selectedPage, 2);
  script->LeftArrowButton();
  EXPECT_TRUE(Shown(1));
  EXPECT_TRUE(left->activeSelf());
  EXPECT_TRUE(right->activeSelf());
}

// The same rule as in the garage with one vehicle: the only page counts as the last, so the right
// arrow is hidden and the left stays, but neither moves the index.
TEST_F(Pager, OnePageShowsOnlyTheLeftArrowWhichDoesNothing) {
  Build(1);
  EXPECT_TRUE(left->activeSelf());
  EXPECT_FALSE(right->activeSelf());
  script->LeftArrowButton();
  script->RightArrowButton();
  EXPECT_EQ(script->selectedPage, 0);
  EXPECT_TRUE(Shown(0));
}

}  // namespace
}  // namespace kl
