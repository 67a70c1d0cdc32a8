// The generic singleton and the empty data manager in real scenes: one copy kept
// across scene loads, later copies destroying their own objects, and the plain
// find-or-create of a singleton that lives with its scene.
#include "game/progress/GenericSingleton.h"

#include "game/progress/DataManager.h"
#include "tests/game/ads/AdsFixture.h"

namespace kl::test {
namespace {

class Jukebox : public GenericSingleton<Jukebox> {
 public:
  void Awake() override {
    GenericSingleton::Awake();
    if (Registered()) ++registered;
  }
  static inline int registered = 0;
};

class SingletonTest : public AdsFixture {
 protected:
  SingletonTest() {
    Jukebox::registered = 0;
    Register("Music Room", [] { GameObject::Create("Placed Jukebox")->AddComponent<Jukebox>(); });
    Register("Data Room", [] { GameObject::Create("Placed Data")->AddComponent<DataManager>(); });
  }
};

TEST_F(SingletonTest, TheFirstCopySurvivesSceneLoadsAndLaterCopiesDestroyTheirObjects) {
  engine.LoadSceneImmediately("Selection");
  Jukebox* first = Jukebox::Instance();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->gameObject()->name(), "Jukebox");
  EXPECT_EQ(Jukebox::Instance(), first);

  engine.LoadScene("Music Room");  // its placed copy wakes and asks to go
  Frame();
  EXPECT_EQ(Jukebox::Instance(), first);
  Frame();
  EXPECT_EQ(ObjectsNamed("Placed Jukebox"), 0u);
  EXPECT_EQ(ObjectsNamed("Jukebox"), 1u);

  GameObject* extra = GameObject::Create("Extra");
  extra->AddComponent<Jukebox>();
  Frame();
  EXPECT_EQ(ObjectsNamed("Extra"), 0u);
  EXPECT_EQ(Jukebox::registered, 1);
}

TEST_F(SingletonTest, APlacedCopyIsTheOneWhenNoneIsRegistered) {
  engine.LoadSceneImmediately("Music Room");
  Jukebox* placed = FindObjectOfType<Jukebox>();
  EXPECT_EQ(Jukebox::Instance(), placed);
  engine.LoadScene("Selection");
  Frame();
  EXPECT_EQ(Jukebox::Instance(), placed);
  EXPECT_EQ(ObjectsNamed("Placed Jukebox"), 1u);
  Destroy(placed->gameObject());
  Frame();
}

TEST_F(SingletonTest, DataManagerIsFoundOrCreatedAndLivesWithItsScene) {
  engine.LoadSceneImmediately("Data Room");
  DataManager* placed = FindObjectOfType<DataManager>();
  EXPECT_EQ(DataManager::Instance(), placed);
  // A second copy is kept; the access keeps returning the first one it found.
  GameObject::Create("Second Data")->AddComponent<DataManager>();
  Frame();
  EXPECT_EQ(ObjectsNamed("Second Data"), 1u);
  EXPECT_EQ(DataManager::Instance(), placed);

  Ref<DataManager> old = placed;
  engine.LoadScene("Selection");
  Frame();
  EXPECT_FALSE(old);
  DataManager* fresh = DataManager::Instance();
  EXPECT_EQ(fresh->gameObject()->name(), "Data Manager");
  EXPECT_EQ(DataManager::Instance(), fresh);
}

}  // namespace
}  // namespace kl::test
