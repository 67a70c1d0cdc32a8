#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/gameplay/GamePlayScene.h"
#include "content/scenes/Scenes.h"
#include "game/level/GameManager.h"
#include "game/level/StartCard.h"
#include "game/level/results/LevelComplete.h"
#include "platform/ads/AdServices.h"
#include "platform/ads/SimulatedAdNetwork.h"
#include "platform/audio/SoundSource.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Style.h"
#include "tests/support/SceneTest.h"

namespace kl::content {
namespace {

// The real "Game Play" scene with the simulated ad network; the level is ended by
// raising the manager's flags as objectives and hazards do.
class Results : public test::SceneTest {
 protected:
  Results() {
    ads::AdServices::Install(&network.AdMob(), &network.SecondNetwork());
    SetTraceSink([this](std::string_view kind, std::string_view text) {
      if (kind == "ad") adLines.emplace_back(text);
    });
    RegisterScenes(engine, {});
    engine.SetInputHook([this] { network.Advance(engine.unscaledDeltaTime()); });
  }
  ~Results() override {
    SetTraceSink({});
    ads::AdServices::Clear();
  }
  GameManager* Load(int level) {
    PlayerPrefs::SetInt("Level", level);
    PlayerPrefs::SetInt("Vehicle", 1);
    engine.LoadSceneImmediately(kGamePlayScene);
    // Past the start card, as a player who drives at once is: the clock runs from here.
    if (StartCard* card = FindObjectOfType<StartCard>()) card->End();
    Frame();
    return FindObjectOfType<GameManager>();
  }
  // Completes the level `taken` whole seconds into a 120 s limit.
  void CompleteAfter(GameManager* m, float taken) {
    m->levelClearTime = 120;
    m->totalTime = 120 - taken + 0.5f;  // the next frame's countdown keeps it in that second
    m->LevelComplete = true;
    Frame();
  }
  void Click(const std::string& path) {
    GameObject* o = engine.FindPath(path);
    ASSERT_NE(o, nullptr) << path;
    ASSERT_TRUE(o->activeInHierarchy()) << path;
    o->GetComponent<Button>()->Click();
  }
  int Interstitials() const {
    int n = 0;
    for (const auto& line : adLines)
      if (line.rfind("second-network show ", 0) == 0 && line.find(" failed") == std::string::npos) ++n;
    return n;
  }

  ads::SimulatedAdNetwork network;
  std::vector<std::string> adLines;
};

const std::string kComplete = "Canvas/Level Complete/";
const std::string kFailed = "Canvas/Level Failed/";

TEST_F(Results, CompletedLevelPaysBonusAndTimeBonusIntoCashAndCountsItUp) {
  PlayerPrefs::SetInt("Cash", 1000);
  GameManager* m = Load(2);
  CompleteAfter(m, 75);
  EXPECT_TRUE(Active("Canvas/Level Complete"));
  Frame();  // the panel's first frame: paid before anything counts
  int cash = PlayerPrefs::GetInt("Cash");
  int bonus = cash - 1000 - 100;
  EXPECT_TRUE(bonus == 75 || bonus == 150) << bonus;
  EXPECT_TRUE(engine.FindPath(kComplete + "Complete Sound")->GetComponent<SoundSource>()->isPlaying());
  EXPECT_TRUE(engine.FindPath(kComplete + "Coin Sound")->GetComponent<SoundSource>()->isPlaying());
  EXPECT_EQ(TextOf(kComplete + "Level No"), "2");
  Frame(60);
  EXPECT_EQ(TextOf(kComplete + "Time Min"), "1");
  EXPECT_EQ(TextOf(kComplete + "Time Sec"), "15");
  EXPECT_EQ(TextOf(kComplete + "Earning"), "100");
  EXPECT_EQ(TextOf(kComplete + "Bonus"), std::to_string(bonus));
  EXPECT_EQ(TextOf(kComplete + "Total"), std::to_string(bonus + 100));
  // 75 s is far over the level's two-star time: the clear's own star alone is revealed.
  EXPECT_TRUE(Active(kComplete + "Stars/Star 1"));
  for (const char* star : {"Star 2", "Star 3"}) EXPECT_FALSE(Active(kComplete + "Stars/" + star)) << star;
  EXPECT_EQ(engine.FindPath(kComplete + "Total")->componentCount(), 2u);  // the counter has gone

  // Next keeps the money and plays the next level.
  Click(kComplete + "Next");
  Frame();
  EXPECT_EQ(PlayerPrefs::GetInt("Level"), 3);
  EXPECT_EQ(FindObjectOfType<GameManager>()->levelNo, 3);
  EXPECT_EQ(PlayerPrefs::GetInt("Cash"), cash);
  EXPECT_FALSE(Active("Canvas/Level Complete"));
}

TEST_F(Results, TimedOutLevelShowsTheWholeLimitPaysNothingAndAsksForAnAdvert) {
  PlayerPrefs::SetInt("Cash", 50);
  GameManager* m = Load(1);
  int limit = static_cast<int>(m->levelClearTime);
  int before = Interstitials();
  m->totalTime = 0.01f;
  Frame(2);
  ASSERT_TRUE(Active("Canvas/Level Failed"));
  Frame(60);
  EXPECT_EQ(TextOf(kFailed + "Time Min"), std::to_string(limit / 60));
  EXPECT_EQ(TextOf(kFailed + "Time Sec"), std::to_string(limit % 60));
  for (const char* figure : {"Earning", "Bonus", "Total"}) EXPECT_EQ(TextOf(kFailed + figure), "0") << figure;
  EXPECT_EQ(PlayerPrefs::GetInt("Cash"), 50);
  EXPECT_EQ(Interstitials(), before + 1);

  // The summary tells it was the time, and offers no next level.
  Click(kFailed + "Summary Button");
  Frame();
  EXPECT_TRUE(Active(kFailed + "Summary/Time Up"));
  EXPECT_FALSE(Active(kFailed + "Summary/Level Failed"));
  EXPECT_FALSE(Active(kFailed + "Summary/Next Level"));
  EXPECT_EQ(TextOf(kFailed + "Summary/Time"), std::to_string(limit / 60) + " : " + std::to_string(limit % 60));
}

TEST_F(Results, FailedLevelSummaryAndRestart) {
  GameManager* m = Load(5);
  m->GameOver = true;
  Frame(3);
  Click(kFailed + "Summary Button");
  Frame();
  EXPECT_TRUE(Active(kFailed + "Summary/Level Failed"));
  Click(kFailed + "Summary/Summary Restart");
  Frame();
  EXPECT_EQ(FindObjectOfType<GameManager>()->levelNo, 5);
  EXPECT_FALSE(Active("Canvas/Level Failed"));
}

TEST_F(Results, CompletedLevelSummaryShowsTheClearAndItsNextLevelButton) {
  PlayerPrefs::SetInt("UnlockedLevels", 4);
  GameManager* m = Load(4);
  m->gameEconomy->AddTempPoints(9);
  m->hitDamage(1);  // costs the no-damage star
  CompleteAfter(m, 30);
  Frame(2);
  int total = PlayerPrefs::GetInt("Cash");
  EXPECT_EQ(PlayerPrefs::GetInt("UnlockedLevels"), 5);  // raised by the completion only
  Click(kComplete + "Summary Button");
  Frame();
  EXPECT_TRUE(Active(kComplete + "Summary/Level Clear"));
  EXPECT_EQ(TextOf(kComplete + "Summary/Earning"), std::to_string(total));
  EXPECT_EQ(TextOf(kComplete + "Summary/Points"), "9");
  EXPECT_EQ(TextOf(kComplete + "Summary/Time"), "0 : 30");
  // The summary lights the stars the clear earned, not always all three.
  const int earned = engine.FindPath(kComplete.substr(0, kComplete.size() - 1))->GetComponent<LevelComplete>()->stars();
  ASSERT_GT(earned, 0);
  ASSERT_LT(earned, 3);
  for (int i = 1; i <= 3; ++i) {
    auto* star = engine.FindPath(kComplete + "Summary/Level Clear/Stars/Star " + std::to_string(i))->GetComponent<Image>();
    EXPECT_EQ(star->color() == ui::style::kWarn, i <= earned) << "star " << i;
  }
  EXPECT_EQ(PlayerPrefs::GetInt("UnlockedLevels"), 5);  // not raised a second time
  Click(kComplete + "Summary/Next Level");
  Frame();
  EXPECT_EQ(FindObjectOfType<GameManager>()->levelNo, 5);
  EXPECT_EQ(PlayerPrefs::GetInt("Cash"), total);
}

}  // namespace
}  // namespace kl::content
