/*
 * Checks the level summary screen through the PlayerPrefs store, which is where it finds its
 * outcome, figures and level number. A test puts keys in the store, opens a wired but closed
 * screen for one short tick, then reads back labels, visible objects, sounds, stored numbers or
 * the active scene. The store outlives a screen, so a loop over cases overwrites the keys and
 * builds anew before opening. Values the screen picks up on opening must be stored before Open().
 */
#include "game/level/results/GameOver.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/level/results/GameOverStars.h"
#include "platform/audio/GeneratedSound.h"
#include "platform/engine/Engine.h"
#include "platform/prefs/PlayerPrefs.h"
#include "tests/support/SceneTest.h"

namespace kl::test {
namespace {

// The summary screen with its three outcome objects, next button, sounds and stars.
class GameOverTest : public test::SceneTest {
 protected:
  // Empty scene bodies are enough, because the button test compares scene names and nothing inside
  // the scenes.
  GameOverTest() {
    engine.RegisterScene({"Game Play", [] {}});
    engine.RegisterScene({"Main Menu", [] {}});
    Build();
  }

  // A fresh, closed screen; the previous one goes, unless a scene switch took it.
  void Build() {
    // After a scene switch the raw screen pointer may dangle, so the old object is reached through
    // the Ref, which then reads null. The zero-length tick lets the destruction happen without
    // moving any timer on.
    if (GameObject* old = built.get()) {
      Destroy(old);
      engine.Tick(0);
    }
    screen = GameObject::Create("Summary");
    built = screen;
    // Stays inactive while the references are filled in, so the screen cannot start up half wired.
    screen->SetActive(false);
    over = screen->AddComponent<GameOver>();
    over->LevelClear = Hidden("Level Clear");
    over->levelFailed = Hidden("Level Failed");
    over->TimeUp = Hidden("Time Up");
    over->NextButton = GameObject::Create("Next", screen);
    over->LevelCompleteSound = Sound("Complete Sound");
    over->LevelFailedSound = Sound("Failed Sound");
    GameObject* stars = GameObject::Create("Stars", screen);
    stars->AddComponent<GameOverStars>()->StarSound = Sound("Star Sound");
    over->Stars = stars;
    over->EarningText = Label("Earning");
    over->PointsText = Label("Points");
    over->TimeText = Label("Time");
  }
  // Outcome objects begin hidden while Next begins visible. A 1 for an outcome, or a 0 for Next,
  // therefore proves that the screen itself changed it.
  GameObject* Hidden(const char* name) {
    GameObject* o = GameObject::Create(name, screen);
    o->SetActive(false);
    return o;
  }
  SoundSource* Sound(const char* name) {
    auto* s = GameObject::Create(name, screen)->AddComponent<SoundSource>();
    s->setClip(std::make_shared<SoundClip>(GenerateSound(GeneratedSound::StarChime)));
    return s;
  }
  Text* Label(const char* name) { return GameObject::Create(name, screen)->AddComponent<Text>("-"); }
  // The tick gives the newly active components their first frame. At 0.01 s it is far shorter than
  // the 0.3 s between star sounds, so a second one is still pending afterwards.
  void Open() {
    screen->SetActive(true);
    engine.Tick(0.01);
  }
  // Which of the outcome objects and the next button show, in this order:
  // level clear, level failed, time up, next.
  std::string Showing() const {
    std::string out;
    for (const char* name : {"Level Clear", "Level Failed", "Time Up", "Next"})
      out += screen->Find(name)->activeSelf() ? "1" : "0";
    return out;
  }
  static std::string Shown(const Ref<Text>& t) { return t->text(); }

  GameObject* screen = nullptr;
  Ref<GameObject> built;  // the same screen, as a handle that notices a scene switch
  GameOver* over = nullptr;
};

// 125 seconds split into 2 minutes and 5 seconds; the seconds get no leading zero.
TEST_F(GameOverTest, LabelsComeFromTheStore) {
  PlayerPrefs::SetInt("LevelEarning", 250);
  PlayerPrefs::SetInt("LevelPoints", 7);
  PlayerPrefs::SetInt("LevelTime", 125);
  Open();
  EXPECT_EQ(Shown(over->EarningText), "250");
  EXPECT_EQ(Shown(over->PointsText), "7");
  EXPECT_EQ(Shown(over->TimeText), "2 : 5");
}

// With no status stored, no outcome matches and Next stays visible as built, hence "0001".
TEST_F(GameOverTest, MissingKeysShowZerosAndNothingElse) {
  Open();
  EXPECT_EQ(Shown(over->EarningText), "0");
  EXPECT_EQ(Shown(over->PointsText), "0");
  EXPECT_EQ(Shown(over->TimeText), "0 : 0");
  EXPECT_EQ(Showing(), "0001");
  EXPECT_FALSE(over->LevelCompleteSound->isPlaying());
  EXPECT_FALSE(over->LevelFailedSound->isPlaying());
  EXPECT_FALSE(over->Stars->GetComponent<GameOverStars>()->IsInvoking("PlaySound"));
}

TEST_F(GameOverTest, StatusPicksTheOutcomeItsSoundAndTheNextButton) {
  struct Case {
    const char* status;
    const char* showing;
    bool completeSound, failedSound, stars;
  };
  // The last row differs from "LevelClear" in case alone and behaves like a missing status, so the
  // match is case-sensitive.
  for (Case c : {Case{"GameOver", "0100", false, true, false}, Case{"TimeUp", "0010", false, true, false},
                 Case{"LevelClear", "1001", true, false, true},
                 Case{"levelclear", "0001", false, false, false}}) {
    PlayerPrefs::SetString("LevelStatus", c.status);
    // The points are the same for all four rows, so the status alone accounts for the stars
    // running or not.
    PlayerPrefs::SetInt("LevelPoints", 5);
    Build();
    Open();
    EXPECT_EQ(Showing(), c.showing) << c.status;
    EXPECT_EQ(over->LevelCompleteSound->isPlaying(), c.completeSound) << c.status;
    EXPECT_EQ(over->LevelFailedSound->isPlaying(), c.failedSound) << c.status;
    // The first star sound is due at once, the second 0.3 s later.
    EXPECT_EQ(over->Stars->GetComponent<GameOverStars>()->IsInvoking("PlaySound"), c.stars) << c.status;
  }
}

TEST_F(GameOverTest, ClearedLevelUnlocksTheNextOnlyUpToLevelNine) {
  struct Case {
    int level, unlocked, want;
  };
  // Clearing the newest level adds one (3 to 4), up to ten; level 10 adds nothing, and replaying
  // level 2 with 5 unlocked keeps 5. The last row shows a step of one from the stored count: 0
  // becomes 1, not level + 1 = 2.
  for (Case c : {Case{3, 3, 4}, Case{9, 9, 10}, Case{10, 10, 10}, Case{2, 5, 5}, Case{1, 0, 1}}) {
    PlayerPrefs::SetString("LevelStatus", "LevelClear");
    PlayerPrefs::SetInt("Level", c.level);
    PlayerPrefs::SetInt("UnlockedLevels", c.unlocked);
    Build();
    Open();
    EXPECT_EQ(PlayerPrefs::GetInt("UnlockedLevels"), c.want) << c.level << "/" << c.unlocked;
  }
}

TEST_F(GameOverTest, ButtonsLoadTheirScenesAndNextAdvancesTheLevel) {
  Open();
  // Stored after opening, so the 5 below shows that NextLevel reads the number when it is called.
  PlayerPrefs::SetInt("Level", 4);
  engine.setTimeScale(0.5f);
  over->NextLevel();
  EXPECT_EQ(PlayerPrefs::GetInt("Level"), 5);
  // The requested scene becomes active during a tick, so the name is checked after one.
  engine.Tick(0.01);
  EXPECT_EQ(engine.activeSceneName(), "Game Play");
  EXPECT_EQ(engine.timeScale(), 0.5f);  // left as it was
  // The switch took the old screen with it and left `over` pointing at nothing usable; build again
  // before calling another button.
  Build();
  Open();
  over->MainMenu();
  engine.Tick(0.01);
  EXPECT_EQ(engine.activeSceneName(), "Main Menu");
  Build();
  Open();
  over->RestartLevel();
  engine.Tick(0.01);
  EXPECT_EQ(engine.activeSceneName(), "Game Play");
  // Still 5: neither the main menu nor a restart moves the level on.
  EXPECT_EQ(PlayerPrefs::GetInt("Level"), 5);
}

}  // namespace
}  // namespace kl::test
