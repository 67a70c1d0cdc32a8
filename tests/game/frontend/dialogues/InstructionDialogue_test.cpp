/*
 * Runs the instruction dialogue in a bare engine and checks when its box is visible and which text
 * its label holds. The fixture builds the level, manager, box and dialogue, and ShownAt advances
 * the engine to given times and samples the box. The tests cover a normal instruction, an empty
 * one and a manager without a level.
 */
#include "game/frontend/dialogues/InstructionDialogue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/level/GameLevel.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace kl {
namespace {

// The box and its label, with a manager whose level carries `instruction`.
class Instruction : public ::testing::Test {
 protected:
  Instruction() {
    SetLogSink([this](LogLevel, std::string_view text) { logs.emplace_back(text); });
    GameObject* level = GameObject::Create("Level");
    definition = level->AddComponent<GameLevel>();
    manager = GameObject::Create("Manager")->AddComponent<GameManager>();
    manager->level = level;
    box = GameObject::Create("Box");
    label = GameObject::Create("Text", box)->AddComponent<Text>("old");
    box->SetActive(false);
    dialogue = GameObject::Create("Instruction")->AddComponent<InstructionDialogue>();
    dialogue->gameManager = manager;
    dialogue->dialogeBox = box;
    dialogue->instructionText = label;
  }
  // The log list is destroyed before the engine, so the sink that writes to it has to go first.
  ~Instruction() override { SetLogSink({}); }
  // Seconds since the first frame, in 1/60 s frames; the box's state at each.
  std::vector<bool> ShownAt(std::initializer_list<double> seconds) {
    std::vector<bool> shown;
    double now = 0;
    for (double s : seconds) {
      // Times must ascend, since the clock only runs forward: 0.5 is reached after 30 frames and
      // 2.95 after 177. The small tolerance stops rounding in the running sum from adding a frame.
      while (now < s - 1e-9) {
        engine.Tick(1.0 / 60.0);
        now += 1.0 / 60.0;
      }
      shown.push_back(box->activeSelf());
    }
    return shown;
  }
  Engine engine;
  GameLevel* definition;
  GameManager* manager;
  GameObject* box;
  Text* label;
  InstructionDialogue* dialogue;
  std::vector<std::string> logs;
};

TEST_F(Instruction, ShownFromThreeToSevenSecondsWithTheLevelsText) {
  definition->instruction = "Park in the bay.";
  EXPECT_EQ(ShownAt({0.5, 2.95, 3.05, 6.95, 7.05, 12}), (std::vector<bool>{false, false, true, true, false, false}));
  EXPECT_EQ(label->text(), "Park in the bay.");
}

TEST_F(Instruction, AnEmptyInstructionShowsAnEmptyBox) {
  EXPECT_EQ(ShownAt({3.05}), std::vector<bool>{true});
  EXPECT_EQ(label->text(), "");
}

TEST_F(Instruction, WithoutALevelTheBoxStillShowsAndTheGapIsLogged) {
  manager->level = nullptr;
  logs.clear();  // the manager's own complaints about its empty arrays
  EXPECT_EQ(ShownAt({3.05}), std::vector<bool>{true});
  // The label keeps the text it was built with, because there is no instruction to replace it.
  EXPECT_EQ(label->text(), "old");
  EXPECT_EQ(logs, std::vector<std::string>{"InstructionDialogue: no level to read the instruction from"});
}

}  // namespace
}  // namespace kl
