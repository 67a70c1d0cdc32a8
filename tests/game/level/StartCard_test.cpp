// The level's start card in a small level scene.
#include "game/level/StartCard.h"

#include <functional>
#include <string>

#include "game/level/GameLevel.h"
#include "platform/input/InputState.h"
#include "tests/game/level/LevelScene.h"

namespace kl::test {
namespace {

class StartCardTest : public LevelScene {
 protected:
  StartCardTest() {
    GameObject* level = GameObject::Create("Level 7");
    level->AddComponent<GameLevel>()->instruction = "Both checkpoints, then park in the bay.";
    manager->level = level;
    manager->totalTime = 60;
    manager->TimeText = GameObject::Create("Time")->AddComponent<Text>();
    input().Reset();
  }
  ~StartCardTest() override { input().Reset(); }
  static InputState& input() { return InputState::Main(); }

  StartCard* MakeCard() {
    GameObject* holder = GameObject::Create("Start");
    auto* c = holder->AddComponent<StartCard>();
    c->gameManager = manager;
    panel = GameObject::Create("Start Card");
    c->card = panel;
    c->goalText = GameObject::Create("Goal", panel)->AddComponent<Text>();
    c->countText = GameObject::Create("Count", panel)->AddComponent<Text>();
    return c;
  }
  // Frames as the game runs them: the input's frame first.
  void Play(int n, double seconds = 0.02) {
    for (int i = 0; i < n; ++i) {
      input().BeginFrame(static_cast<float>(seconds));
      engine.Tick(seconds);
    }
  }

  GameObject* panel = nullptr;
};

TEST_F(StartCardTest, ShowsTheGoalAndCountsDownWhileTheClockWaits) {
  StartCard* card = MakeCard();
  Play(1);
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_EQ(card->goalText->text(), "Both checkpoints, then park in the bay.");
  EXPECT_EQ(card->countText->text(), "3");
  EXPECT_FLOAT_EQ(manager->totalTime, 60);
  EXPECT_EQ(manager->TimeText->text(), "1:0");  // the full time shows while it waits

  Play(60);  // 1.2 s
  EXPECT_EQ(card->countText->text(), "2");
  Play(50);  // 2.2 s
  EXPECT_EQ(card->countText->text(), "1");
  EXPECT_FLOAT_EQ(manager->totalTime, 60);

  Play(45);  // 3.1 s: gone, and the clock runs
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_FALSE(card->showing());
  EXPECT_NEAR(manager->totalTime, 60, 0.2f);
  const float from = manager->totalTime;
  Play(50);
  EXPECT_NEAR(manager->totalTime, from - 1, 1e-3f);
}

TEST_F(StartCardTest, AnythingThePlayerDoesEndsItAtOnce) {
  struct Case {
    const char* what;
    std::function<void()> act;
  };
  const Case cases[] = {
      {"the gas key", [] { input().PressKey("up"); }},
      {"a steering key", [] { input().PressKey("a"); }},
      {"the back key", [] { input().PressKey("escape"); }},
      {"a finger on the screen", [] { input().TouchDown(1, {900, 600}); }},
      {"a mouse press", [] { input().PressMouseButton(0); }},
      {"a controller's trigger", [] { input().SetAnalogAxis("Controller", "Vertical", 0.6f); }},
      {"a stick steering", [] { input().SetAnalogAxis("Controller", "Horizontal", -0.3f); }},
  };
  for (const Case& c : cases) {
    StartCard* card = MakeCard();
    Play(3);
    ASSERT_TRUE(card->showing()) << c.what;
    ASSERT_TRUE(manager->clockHeld()) << c.what;
    c.act();
    Play(1);
    EXPECT_FALSE(card->showing()) << c.what;
    EXPECT_FALSE(panel->activeSelf()) << c.what;
    EXPECT_FALSE(manager->clockHeld()) << c.what;
    input().Reset();
  }
}

// Ended before its first frame (a level entered to be driven at once), it never shows.
TEST_F(StartCardTest, EndedBeforeItStartsItNeverShowsOrHoldsTheClock) {
  StartCard* card = MakeCard();
  card->End();
  Play(2);
  EXPECT_FALSE(card->showing());
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_FALSE(manager->clockHeld());
  EXPECT_NEAR(manager->totalTime, 60 - 0.04f, 1e-4f);
}

// Return pressed on the menu to choose the level may still be down as the level opens:
// only a new press counts. Gas held since then drives at once.
TEST_F(StartCardTest, AKeyHeldFromTheMenuDoesNotSkipItButHeldGasDoes) {
  input().PressKey("return");
  Play(1);
  StartCard* card = MakeCard();
  Play(10);
  EXPECT_TRUE(card->showing());
  input().Reset();

  input().PressKey("w");
  Play(1);
  StartCard* second = MakeCard();
  Play(2);
  EXPECT_FALSE(second->showing());
  EXPECT_FALSE(manager->clockHeld());
}

TEST_F(StartCardTest, WithoutALevelTheCardStillCountsAndLetsGo) {
  manager->level = nullptr;
  StartCard* card = MakeCard();
  Play(1);
  EXPECT_EQ(card->goalText->text(), "");
  Play(160);
  EXPECT_FALSE(card->showing());
  EXPECT_FALSE(manager->clockHeld());
}

}  // namespace
}  // namespace kl::test
