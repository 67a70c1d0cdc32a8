#include "game/frontend/widgets/StoredLevelPicture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/keys/PrefKeys.h"
#include "game/frontend/widgets/BackKey.h"
#include "game/frontend/widgets/LevelNameLabel.h"
#include "platform/input/InputState.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Text.h"
#include "tests/support/SceneTest.h"

namespace kl::test {
namespace {

class LoadingCover : public SceneTest {
 protected:
  LoadingCover() {
    cover = GameObject::Create("Loading");
    cover->SetActive(false);
    pictures = cover->AddComponent<StoredLevelPicture>();
    pictures->count = 3;
    pictures->make = [this](int level) {
      made.push_back(level);
      return GameObject::Create("Picture " + std::to_string(level), cover);
    };
    auto* label = GameObject::Create("Level Name", cover)->AddComponent<Text>();
    cover->AddComponent<LevelNameLabel>()->label = label;
    name = label;
  }
  // The cover comes on for the stored level, as a load shows it.
  void Show(int level) {
    PlayerPrefs::SetInt(keys::Level, level);
    cover->SetActive(true);
    Frame();
    cover->SetActive(false);
  }
  std::vector<std::string> ShownPictures() const {
    std::vector<std::string> out;
    for (GameObject* o : cover->children())
      if (o->activeSelf() && o->name().starts_with("Picture")) out.push_back(o->name());
    return out;
  }

  GameObject* cover = nullptr;
  StoredLevelPicture* pictures = nullptr;
  Text* name = nullptr;
  std::vector<int> made;
};

// Each level's picture is made once, the first time, and only the stored level's shows;
// a stored level the pictures do not cover shows none (and makes none).
TEST_F(LoadingCover, ShowsTheStoredLevelsPictureMadeOnceAndItsName) {
  Show(2);
  EXPECT_EQ(ShownPictures(), std::vector<std::string>{"Picture 2"});
  EXPECT_EQ(name->text(), "Level 2");
  Show(3);
  Show(2);
  EXPECT_EQ(ShownPictures(), std::vector<std::string>{"Picture 2"});
  EXPECT_EQ(made, (std::vector<int>{2, 3}));
  for (int outside : {0, 4, -1}) {
    Show(outside);
    EXPECT_TRUE(ShownPictures().empty()) << outside;
  }
  EXPECT_EQ(made, (std::vector<int>{2, 3}));
}

// The back key runs the screen's action once and is used up, so the screen it goes
// back to does not take the same press.
TEST_F(LoadingCover, TheBackKeyIsUsedUpByTheFirstScreenThatTakesIt) {
  engine.SetInputHook([this] { InputState::Main().BeginFrame(engine.unscaledDeltaTime()); });
  int first = 0, second = 0;
  GameObject::Create("Top")->AddComponent<BackKey>()->onBack = [&first] { ++first; };
  GameObject::Create("Below")->AddComponent<BackKey>()->onBack = [&second] { ++second; };
  Frame();
  InputState::Main().PressKey("escape");
  Frame();
  InputState::Main().ReleaseKey("escape");
  Frame();
  EXPECT_EQ(first + second, 1);
}

}  // namespace
}  // namespace kl::test
