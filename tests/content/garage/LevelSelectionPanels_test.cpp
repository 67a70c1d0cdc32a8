// Stars per level: earned on the real level-complete panel of "Game Play", kept in the
// store, and shown on the level cards of the real menu scene.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "content/LevelBuilder.h"
#include "content/gameplay/GamePlayScene.h"
#include "content/menu/MenuScene.h"
#include "content/scenes/Scenes.h"
#include "game/level/GameManager.h"
#include "game/level/results/LevelComplete.h"
#include "platform/engine/Engine.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "tests/support/SceneTest.h"

namespace kl::content {
namespace {

class LevelStarsOnCards : public test::SceneTest {
 protected:
  LevelStarsOnCards() {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    RegisterScenes(engine, {});
    PlayerPrefs::SetString("Controls", "Buttons");
    PlayerPrefs::SetInt("ShowSettingDialogue", 1);
    PlayerPrefs::SetInt("UnlockedLevels", 3);
    PlayerPrefs::SetInt("Vehicle", 1);
  }
  GameManager* Play(int level) {
    PlayerPrefs::SetInt("Level", level);
    engine.LoadSceneImmediately(kGamePlayScene);
    Frame();
    return FindObjectOfType<GameManager>();
  }
  // Clears the level at once with `hits` knocks taken and `left` seconds on the clock;
  // returns the stars the panel earned.
  int Clear(int level, int hits, float left) {
    GameManager* m = Play(level);
    if (!m) return -1;
    m->hitDamage(hits);
    m->totalTime = left;
    m->LevelComplete = true;
    Frame(90);  // the panel opens and its stars are revealed, 0.3 s apart
    GameObject* panel = engine.FindPath("Canvas/Level Complete");
    EXPECT_TRUE(panel && panel->activeInHierarchy());
    auto* result = panel ? panel->GetComponent<LevelComplete>() : nullptr;
    return result ? result->stars() : -1;
  }
  // The card's stars as the player sees them: "**-" for two earned of three.
  std::string CardStars(const std::string& card) {
    std::string shown;
    for (int i = 1; i <= 3; ++i) {
      GameObject* o = engine.FindPath(card + "/Stars/Star " + std::to_string(i));
      Image* star = o ? o->GetComponent<Image>() : nullptr;
      shown += !star ? '?' : star->sprite() == "icon/star" ? '*' : star->sprite() == "icon/star-empty" ? '-' : '!';
    }
    return shown;
  }
  void Click(const std::string& path) {
    GameObject* o = engine.FindPath(path);
    ASSERT_TRUE(o && o->activeInHierarchy()) << path;
    o->GetComponent<Button>()->Click();
    Frame();
  }
};

TEST_F(LevelStarsOnCards, TheBestClearOfALevelStaysOnItsCardInBothDesigns) {
  // Level 1 cleared in its two-star time, knocked once: two stars.
  const LevelData& one = ShippedLevels().at(0);
  ASSERT_LT(one.stars.three, one.stars.two);
  EXPECT_EQ(Clear(1, 1, one.timeLimit - one.stars.two + 0.5f), 2);
  EXPECT_EQ(PlayerPrefs::GetInt("BestStars1"), 2);
  EXPECT_TRUE(Active("Canvas/Level Complete/Stars/Star 2"));
  EXPECT_FALSE(Active("Canvas/Level Complete/Stars/Star 3"));  // the reveal shows what was earned
  // A worse clear later, as the time runs out, keeps the best.
  EXPECT_EQ(Clear(1, 1, 0.5f), 1);
  EXPECT_EQ(PlayerPrefs::GetInt("BestStars1"), 2);
  EXPECT_FALSE(Active("Canvas/Level Complete/Stars/Star 2"));
  // A failure earns nothing and writes nothing.
  GameManager* m = Play(2);
  ASSERT_NE(m, nullptr);
  m->hitDamage(m->health);
  Frame(10);
  ASSERT_TRUE(Active("Canvas/Level Failed"));
  EXPECT_FALSE(PlayerPrefs::HasKey("BestStars2"));

  engine.LoadSceneImmediately(kMenuScene);
  Frame();
  Click("Canvas/Main Menu/Play");
  Click("Canvas/Vehicle Selection/Select");
  EXPECT_EQ(CardStars("Canvas/Level Selection/Levels/Level 1"), "**-");
  Click("Canvas/Level Selection/Next");
  EXPECT_EQ(CardStars("Canvas/Level Selection/Levels/Level 2"), "---");
  Click("Canvas/Level Selection/All Levels");
  EXPECT_EQ(CardStars("Canvas/Level Pages/Pages/Page 1/Level 1"), "**-");
  EXPECT_EQ(CardStars("Canvas/Level Pages/Pages/Page 1/Level 2"), "---");
  EXPECT_EQ(CardStars("Canvas/Level Pages/Pages/Page 1/Level 3"), "---");
}

TEST_F(LevelStarsOnCards, AClearWithinTheThreeStarTimeEarnsAllThree) {
  const LevelData& three = ShippedLevels().at(2);
  EXPECT_EQ(Clear(3, 2, three.timeLimit - three.stars.three + 0.5f), 3);  // knocks cost no star
  EXPECT_TRUE(Active("Canvas/Level Complete/Stars/Star 3"));
  engine.LoadSceneImmediately(kMenuScene);
  Frame();
  Click("Canvas/Main Menu/Play");
  Click("Canvas/Vehicle Selection/Select");
  Click("Canvas/Level Selection/All Levels");
  EXPECT_EQ(CardStars("Canvas/Level Pages/Pages/Page 1/Level 3"), "***");
}

}  // namespace
}  // namespace kl::content
