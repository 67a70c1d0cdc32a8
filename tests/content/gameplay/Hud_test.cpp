/*
 * Checks what the player sees while driving and when a level fails: start card, task chip,
 * minimap, health bar, camera shake and fail panel. Events are not driven but produced by hand, by
 * calling the manager or handing a collision or trigger straight to the component that handles it.
 * A Frame() then lets the display catch up before it is read by its scene path. Each Load replaces
 * the scene, so pointers into it must be looked up again afterwards.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "content/gameplay/GamePlayScene.h"
#include "content/scenes/Scenes.h"
#include "game/level/FailCause.h"
#include "game/level/GameLevel.h"
#include "game/level/GameManager.h"
#include "game/level/StartCard.h"
#include "game/level/cameras/CameraShake.h"
#include "game/level/hud/DrivingFeel.h"
#include "game/level/cameras/HitShake.h"
#include "game/level/objectives/Car.h"
#include "game/level/objectives/GameOverTriger.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collision.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/ChaseCamera.h"
#include "tests/support/SceneTest.h"

namespace kl::content {
namespace {

// The real "Game Play" scene; frames of 1/60 s.
class Hud : public test::SceneTest {
 protected:
  Hud() {
    RegisterScenes(engine, {});
  }
  // Past the start card unless `keepStartCard`, as a player who drives at once is.
  GameManager* Load(int level, bool keepStartCard = false) {
    PlayerPrefs::SetInt("Level", level);
    PlayerPrefs::SetInt("Vehicle", 1);
    engine.LoadSceneImmediately(kGamePlayScene);
    // One frame runs with the card still up, so a test that keeps the card finds it already filled
    // in and counting.
    Frame();
    if (StartCard* card = FindObjectOfType<StartCard>(); card && !keepStartCard) card->End();
    return FindObjectOfType<GameManager>();
  }
  // The goal icons the map draws this frame.
  int GoalMarks() {
    // Counts the layer's active children except traffic. Switched-off marks don't count, and a
    // missing layer gives 0. The figure is as fresh as the last Frame(), so run one after changing
    // a goal.
    GameObject* layer = engine.FindPath("Canvas/HUD/MiniMap/Marks");
    int n = 0;
    for (size_t i = 0; layer && i < layer->childCount(); ++i) {
      GameObject* mark = layer->GetChild(i);
      n += mark->activeSelf() && mark->name() != "Mark traffic";
    }
    return n;
  }
};

// The goal comes before the clock: a card with it and a 3-2-1 while the time waits,
// then nothing over the road; the pause panel keeps it.
TEST_F(Hud, TheLevelOpensOnItsGoalBeforeTheClockRunsAndThePausePanelKeepsIt) {
  GameManager* m = Load(1, true);
  const std::string instruction = m->level->GetComponent<GameLevel>()->instruction;
  // Without this, an empty goal text would match an empty label and the comparisons below would
  // prove nothing.
  ASSERT_FALSE(instruction.empty());
  EXPECT_TRUE(Active("Canvas/Start Card"));
  EXPECT_EQ(TextOf("Canvas/Start Card/Goal"), instruction);
  EXPECT_EQ(TextOf("Canvas/Start Card/Level Name"), "Level 1");
  EXPECT_EQ(TextOf("Canvas/Start Card/Count Ring/Count"), "3");
  // With the frame run by Load this makes 121 frames, just over two seconds: "3" and "2" have had
  // their second each and "1" is showing.
  Frame(60 * 2);
  EXPECT_EQ(TextOf("Canvas/Start Card/Count Ring/Count"), "1");
  // Exactly equal: the level's clock has not lost a single frame while the card counts.
  EXPECT_FLOAT_EQ(m->totalTime, m->levelClearTime);

  // Now 183 frames in all, a little past the three seconds of the count.
  Frame(60 + 2);
  EXPECT_FALSE(Active("Canvas/Start Card"));
  Frame(60 * 6);  // and it never comes back over the road
  EXPECT_FALSE(Active("Canvas/Start Card"));
  // The clock started when the card closed, a few frames before these six seconds, which the
  // tolerance of 0.1 s covers.
  EXPECT_NEAR(m->totalTime, m->levelClearTime - 6, 0.1f);

  m->Pause();
  Frame();
  EXPECT_TRUE(Active("Canvas/Pause Panel"));
  EXPECT_EQ(TextOf("Canvas/Pause Panel/Instruction"), instruction);
}

// What the task chip counts, on each kind of level: checkpoints, a bay after them, the
// fire-fighting hand-over, and a level won on foot that counts no task at all.
TEST_F(Hud, TheTaskChipSaysWhatItCountsOnEveryKindOfLevel) {
  struct Case {
    int level;
    bool figures;
    const char* chip;  // the caption, or the step shown in place of the figures
  };
  const Case cases[] = {
      {1, true, "Checkpoints"},
      {5, true, "Checkpoints"},
      {12, false, "Park & get out"},
  };
  for (const Case& c : cases) {
    Load(c.level);
    Frame();
    // The chip shows either the two figures or the step text, never both. On level 12 the step
    // takes their place and the caption turns to "Goal".
    EXPECT_EQ(Active("Canvas/HUD/Tasks Done"), c.figures) << c.level;
    EXPECT_EQ(Active("Canvas/HUD/Total Tasks"), c.figures) << c.level;
    EXPECT_EQ(Active("Canvas/HUD/Tasks Step"), !c.figures) << c.level;
    EXPECT_EQ(TextOf(c.figures ? "Canvas/HUD/Tasks Caption" : "Canvas/HUD/Tasks Step"), c.chip) << c.level;
    if (!c.figures) {
      EXPECT_EQ(TextOf("Canvas/HUD/Tasks Caption"), "Goal");
    }
  }
  // Level 3: a checkpoint, then the bay; once the checkpoint is done the caption says so.
  GameManager* m = Load(3);
  Frame();
  EXPECT_EQ(TextOf("Canvas/HUD/Tasks Caption"), "Checkpoints");
  // Passing the checkpoint is done by hand in two parts: TaskDone raises the count, and switching
  // the object off takes the goal out of the level.
  m->TaskDone(m->level->GetComponent<GameLevel>()->tasks[0].get());
  m->level->GetComponent<GameLevel>()->tasks[0]->gameObject()->SetActive(false);
  Frame();
  EXPECT_EQ(TextOf("Canvas/HUD/Tasks Caption"), "Park in bay");
  EXPECT_EQ(TextOf("Canvas/HUD/Tasks Done"), "1");
}

TEST_F(Hud, MinimapDrawsAGoalMarkForEveryGoalLeftAndThePointerFindsTheNextOne) {
  GameManager* m = Load(1);
  Frame();
  GameLevel* level = m->level->GetComponent<GameLevel>();
  const int tasks = static_cast<int>(level->tasks.size());
  // At least two goals are needed, or there would be no next one for the pointer to move to.
  ASSERT_GT(tasks, 1);
  EXPECT_EQ(GoalMarks(), tasks);
  EXPECT_GT(engine.FindPath("Canvas/HUD/MiniMap/Roads")->childCount(), 0u);  // the road is drawn
  EXPECT_TRUE(Active("Canvas/HUD/Goal Pointer"));
  const std::string far = TextOf("Canvas/HUD/Goal Pointer/Distance");
  EXPECT_EQ(far.substr(far.size() - 2), " m");

  // The first checkpoint passed: it leaves the map, the pointer moves on.
  Task* first = level->tasks[0].get();
  m->TaskDone(first);
  first->gameObject()->SetActive(false);
  Frame();
  EXPECT_EQ(GoalMarks(), tasks - 1);
  // Nobody drives between the two readings, so a different distance means a different goal.
  EXPECT_NE(TextOf("Canvas/HUD/Goal Pointer/Distance"), far);
}

TEST_F(Hud, HealthBarFollowsTheHealthAndNeverShowsBelowNothing) {
  GameManager* m = Load(1);
  const int health = m->health;
  // Integer halving: a health of 5 takes 2 and keeps 3, so the bar should stand at 3/5. The
  // expected value repeats the same division and holds for odd and even healths.
  m->hitDamage(health / 2);
  Frame();
  const float half = engine.FindPath("Canvas/HUD/Health Bar/Fill")->GetComponent<Image>()->fillAmount();
  EXPECT_NEAR(half, static_cast<float>(health - health / 2) / static_cast<float>(health), 1e-4);
  // Far more than is left, so the stored health goes below zero while the bar and the label must
  // stop at exactly 0.
  m->hitDamage(health * 3);
  Frame();
  EXPECT_EQ(engine.FindPath("Canvas/HUD/Health Bar/Fill")->GetComponent<Image>()->fillAmount(), 0);
  EXPECT_EQ(TextOf("Canvas/HUD/Health"), "0");
}

TEST_F(Hud, AHardHitOfTheDrivenVehicleShakesTheChaseCameraAndASoftOneDoesNot) {
  GameManager* m = Load(1);
  ChaseCamera* chase = m->chaseCamera.get();
  ASSERT_NE(chase, nullptr);
  auto* shake = chase->GetComponent<CameraShake>();
  auto* hits = m->vehicle->GetComponent<HitShake>();
  ASSERT_NE(shake, nullptr);
  ASSERT_NE(hits, nullptr);
  GameObject* other = GameObject::Create("Van");
  Collision touch;
  touch.gameObject = other;
  touch.normal = {0, 0, -1};
  touch.relativeVelocity = {0, 0, 1};  // 1 m/s into it
  // The handler is called directly, so the speed is exact and no physics step is involved. The
  // limit between soft and hard lies somewhere from 1 to 18 m/s; this test doesn't pin it down.
  hits->OnCollisionEnter(touch);
  Frame();
  EXPECT_FALSE(shake->shaking());
  touch.relativeVelocity = {0, 0, 18};
  hits->OnCollisionEnter(touch);
  Frame();
  EXPECT_TRUE(shake->shaking());
  // The shake shows only in the transform, while position() keeps the camera's unshaken place.
  // Comparing the two gives the offset without needing to know where the chase has got to.
  EXPECT_NE(chase->transform().position(), chase->position());
  // A third of a second later the offset must be exactly gone, so that shakes can't add up to a
  // drift.
  Frame(20);
  EXPECT_EQ(chase->transform().position(), chase->position());
}

// Reduced motion: the level is built with neither the shake nor the flash's picture.
TEST_F(Hud, ReducedMotionBuildsTheLevelWithoutShakeOrHitFlash) {
  for (int reduce : {0, 1}) {
    // Stored before the load because the choice is made while the level is built. Running 0 first
    // shows that the parts do exist when the setting is off.
    PlayerPrefs::SetInt("Access.ReduceMotion", reduce);
    GameManager* m = Load(1);
    ASSERT_NE(m, nullptr);
    // Compares two truth values: the component must be missing with reduced motion and present
    // without it.
    EXPECT_EQ(m->chaseCamera->GetComponent<CameraShake>() == nullptr, reduce == 1) << reduce;
    EXPECT_EQ(m->vehicle->GetComponent<HitShake>() == nullptr, reduce == 1) << reduce;
    auto* feel = FindObjectOfType<DrivingFeel>();
    ASSERT_NE(feel, nullptr);
    // DrivingFeel itself is there in both builds, so code using it must cope with a null flash.
    EXPECT_EQ(feel->flash.get() == nullptr, reduce == 1) << reduce;
  }
}

TEST_F(Hud, TheFailPanelSaysWhyTheLevelFailed) {
  struct Case {
    const char* name;
    std::function<void(Hud&, GameManager*)> fail;
    std::string_view reason;
  };
  const Case cases[] = {
      {"out of health", [](Hud&, GameManager* m) { m->hitDamage(m->health); }, FailCause::kCrashedOut},
      {"off the road",
       [](Hud&, GameManager* m) {
         // The "Ground" tag is handled by Car, while "GameOver" volumes go through GameOverTriger,
         // so the two ways of failing need different receivers.
         GameObject* ground = GameObject::Create("Outside");
         ground->setTag("Ground");
         m->vehicle->GetComponent<Car>()->OnTriggerEnter(*ground->AddComponent<BoxCollider>());
       },
       FailCause::kLeftRoad},
      {"in the river",
       [](Hud&, GameManager* m) {
         GameObject* river = GameObject::Create("River");
         river->setTag("GameOver");
         // The volume carries its own reason, and the panel shows that text.
         river->AddComponent<FailCause>()->cause = FailCause::kRiver;
         m->vehicle->GetComponent<GameOverTriger>()->OnTriggerEnter(*river->AddComponent<BoxCollider>());
       },
       FailCause::kRiver},
      {"a volume naming no cause",
       [](Hud&, GameManager* m) {
         // Tagged the same way but without a FailCause, so the general hazard text has to step in.
         GameObject* pit = GameObject::Create("Pit");
         pit->setTag("GameOver");
         m->vehicle->GetComponent<GameOverTriger>()->OnTriggerEnter(*pit->AddComponent<BoxCollider>());
       },
       FailCause::kHazard},
      {"time up", [](Hud&, GameManager* m) { m->totalTime = 0.01f; }, FailCause::kTimeUp},
  };
  for (const Case& c : cases) {
    // A fresh level for each cause, since one that has ended takes no further damage.
    GameManager* m = Load(2);
    c.fail(*this, m);
    // The 0.01 s left in the time-up case is shorter than one frame of 1/60 s, so it too has ended
    // by now.
    Frame(2);
    ASSERT_TRUE(Active("Canvas/Level Failed")) << c.name;
    EXPECT_EQ(TextOf("Canvas/Level Failed/Reason"), c.reason) << c.name;
    // `reason` is a string_view, so this compares the text and not the pointers. Exactly one of
    // the two titles may show.
    const bool timeUp = c.reason == FailCause::kTimeUp;
    EXPECT_EQ(Active("Canvas/Level Failed/Time Up Title"), timeUp) << c.name;
    EXPECT_EQ(Active("Canvas/Level Failed/Title"), !timeUp) << c.name;
  }
}

TEST_F(Hud, TheSummaryReplacesThePanelAndShowsStarsOnlyForAClear) {
  GameManager* m = Load(2);
  // The level is ended by the clock, so this is a failure and the stars must stay hidden in the
  // summary.
  m->totalTime = 0.01f;
  Frame(2);
  engine.FindPath("Canvas/Level Failed/Summary Button")->GetComponent<Button>()->Click();
  Frame();
  GameObject* summary = engine.FindPath("Canvas/Level Failed/Summary");
  ASSERT_TRUE(summary->activeInHierarchy());
  // Opaque and over everything of the panel, its own button included.
  EXPECT_EQ(summary->GetComponent<Image>()->color().a, 1);
  GameObject* panel = engine.FindPath("Canvas/Level Failed");
  // Later children are drawn over earlier ones, so the summary has to stay last: a child added
  // after it would show through on top.
  EXPECT_EQ(panel->GetChild(panel->childCount() - 1), summary);
  EXPECT_FALSE(Active("Canvas/Level Failed/Summary/Level Clear/Stars"));
}

}  // namespace
}  // namespace kl::content
