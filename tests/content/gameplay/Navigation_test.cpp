/*
 * Exercises the buttons that leave or suspend a level: pause, resume, next, restart, home and the
 * siren. Each is called on the GameManager, and what it did at once is checked before a Frame()
 * carries out the scene change. Adverts and scene loads are followed through `trace`, filled by a
 * sink that keeps only those two kinds of line. After a change of scene the old manager pointer is
 * stale and is looked up again.
 */
#include <gtest/gtest.h>

#include "content/gameplay/GamePlayScene.h"
#include "content/scenes/Scenes.h"
#include "game/level/GameManager.h"
#include "game/level/PoliceCar.h"
#include "game/level/StartCard.h"
#include "platform/ads/AdServices.h"
#include "platform/ads/SimulatedAdNetwork.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/vehicle/ChaseCamera.h"
#include "tests/support/SceneTest.h"

namespace kl::content {
namespace {

// The real "Game Play" scene with the simulated ad network, as the game runs it.
class Navigation : public test::SceneTest {
 protected:
  Navigation() {
    ads::AdServices::Install(&network.AdMob(), &network.SecondNetwork());
    SetTraceSink([this](std::string_view kind, std::string_view text) {
      if (kind == "ad" || kind == "scene") trace.push_back(std::string(kind) + ": " + std::string(text));
    });
    RegisterScenes(engine, {});
    // Each frame moves the ad network on by unscaled time, so adverts still progress while a pause
    // holds the time scale at 0.
    engine.SetInputHook([this] { network.Advance(engine.unscaledDeltaTime()); });
  }
  ~Navigation() override {
    // The sink captures `this`, so it is removed first; the ad services are cleared while
    // `network`, which they point into, is still alive.
    SetTraceSink({});
    ads::AdServices::Clear();
  }
  GameManager* Load(int level) {
    PlayerPrefs::SetInt("Level", level);
    engine.LoadSceneImmediately(kGamePlayScene);
    // Past the start card, as a player who drives at once is: the clock runs from here.
    if (StartCard* card = FindObjectOfType<StartCard>()) card->End();
    Frame();
    return FindObjectOfType<GameManager>();
  }
  int AdShows() const {
    return static_cast<int>(std::count_if(trace.begin(), trace.end(), [](const std::string& t) {
      // rfind with position 0 can match only at the very start of the line, so it works as a
      // prefix test. A show that ended in " failed" is left out.
      return t.rfind("ad: second-network show ", 0) == 0 && t.find(" failed") == std::string::npos;
    }));
  }

  ads::SimulatedAdNetwork network;
  std::vector<std::string> trace;
};

TEST_F(Navigation, PauseFreezesTheLevelAndResumeMovesTheCameraOn) {
  GameManager* m = Load(1);
  auto* cam = m->chaseCamera.get();
  int view = cam->viewIndex();
  float remaining = m->totalTime;
  m->Pause();
  EXPECT_EQ(AdShows(), 1);
  EXPECT_EQ(Time::timeScale(), 0);
  EXPECT_TRUE(m->gamePause);
  EXPECT_FALSE(cam->enabled());
  EXPECT_FALSE(Active("Canvas/HUD/MiniMap"));
  EXPECT_TRUE(Active("Canvas/Pause Panel"));
  Frame(600);  // ten seconds
  EXPECT_EQ(m->totalTime, remaining);
  m->Pause();  // each pause asks for its own advert
  EXPECT_EQ(AdShows(), 2);
  // One Resume undoes both pauses; they don't stack.
  m->Resume();
  EXPECT_EQ(Time::timeScale(), 1);
  EXPECT_FALSE(m->gamePause);
  EXPECT_TRUE(cam->enabled());
  // Resuming also steps the camera to another view.
  EXPECT_NE(cam->viewIndex(), view);
  EXPECT_FALSE(Active("Canvas/Pause Panel"));
  EXPECT_TRUE(Active("Canvas/HUD/MiniMap"));
  Frame(60);
  EXPECT_NEAR(m->totalTime, remaining - 1, 1e-3);
}

TEST_F(Navigation, NextUnlocksOnlyFromEarlyLevelsNotAlreadyUnlocked) {
  struct Case {
    int level, unlocked, wantUnlocked;
  };
  // The limit lies between 9 and 10: 9 with 9 unlocked gives 10, but 10 and 12 unlock nothing.
  // With 6 already unlocked, level 5 adds nothing either.
  for (Case c : {Case{5, 5, 6}, Case{5, 6, 6}, Case{12, 12, 12}, Case{9, 9, 10}, Case{10, 10, 10}}) {
    PlayerPrefs::SetInt("UnlockedLevels", c.unlocked);
    GameManager* m = Load(c.level);
    m->Pause();
    m->Next();
    // Pause had set this to 0; left there, the next level would start frozen.
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_TRUE(Active("Canvas/Loading"));
    EXPECT_EQ(PlayerPrefs::GetInt("UnlockedLevels"), c.wantUnlocked) << c.level;
    EXPECT_EQ(PlayerPrefs::GetInt("Level"), c.level + 1);
    // Next only stores the number and shows the loading panel; the scene is replaced in this
    // frame, and `m` with it.
    Frame();  // the new level starts
    EXPECT_EQ(FindObjectOfType<GameManager>()->levelNo, c.level + 1);
  }
}

TEST_F(Navigation, NextAfterTheLastLevelStartsSafely) {
  GameManager* m = Load(20);
  m->Next();
  Frame();
  EXPECT_EQ(PlayerPrefs::GetInt("Level"), 20);  // corrected when the scene woke
  EXPECT_EQ(FindObjectOfType<GameManager>()->levelNo, 20);
}

TEST_F(Navigation, RestartKeepsProgressAndHomeAsksForAnAdvertInTheSameFrame) {
  PlayerPrefs::SetInt("UnlockedLevels", 4);
  GameManager* m = Load(3);
  m->Restart();
  Frame();
  EXPECT_EQ(PlayerPrefs::GetInt("Level"), 3);
  EXPECT_EQ(PlayerPrefs::GetInt("UnlockedLevels"), 4);
  EXPECT_EQ(trace.back(), "scene: Game Play");

  m = FindObjectOfType<GameManager>();
  m->Pause();
  // Drops the advert asked for by Pause, so the count below is Home's alone, taken before any
  // frame runs.
  trace.clear();
  m->Home();
  EXPECT_EQ(Time::timeScale(), 1);
  EXPECT_EQ(AdShows(), 1);
  Frame();
  EXPECT_EQ(engine.activeSceneName(), "Selection");
}

TEST_F(Navigation, SirenButtonsSwitchThePoliceCar) {
  // Load stores only the level in this fixture, so the vehicle is chosen here; number 4 carries
  // the PoliceCar.
  PlayerPrefs::SetInt("Vehicle", 4);
  GameManager* m = Load(1);
  auto* police = m->vehicle->GetComponent<PoliceCar>();
  ASSERT_NE(police, nullptr);
  m->PoliceSirenOn();
  // Pressing on or off twice must give the same state as once, so these are not toggles.
  m->PoliceSirenOn();
  EXPECT_TRUE(police->siren->activeSelf());
  EXPECT_TRUE(police->sirenSound->isPlaying());
  m->PoliceSirenOff();
  EXPECT_FALSE(police->siren->activeSelf());
  // Off pauses the sound and doesn't stop it.
  EXPECT_TRUE(police->sirenSound->isPaused());
  m->PoliceSirenOff();
  EXPECT_FALSE(police->siren->activeSelf());
}

}  // namespace
}  // namespace kl::content
