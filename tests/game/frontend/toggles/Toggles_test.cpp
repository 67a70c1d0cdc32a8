/*
 * Exercises small UI components against a live engine and checks what they leave behind: sprites,
 * active flags, log lines and rotation. The click-driven ones are called directly and the engine
 * is not ticked for them, so their handlers have to work before a first frame has run. The timed
 * ones advance only through Frames, whose fixed step makes the expected frame numbers exact.
 * WithImage builds an object with a picture and records that picture in the shared `image` field,
 * which the assertions then read.
 */
#include <gtest/gtest.h>

#include "game/frontend/toggles/ChangeImageOnClick.h"
#include "game/frontend/toggles/ChangeObjects.h"
#include "game/frontend/toggles/IndicatorOnOffSprite.h"
#include "game/frontend/toggles/ObjectRotation.h"
#include "game/frontend/toggles/OnOffButton.h"
#include "game/frontend/toggles/SelfDestroy.h"
#include "game/frontend/toggles/SelfHide.h"
#include "game/frontend/toggles/ToggleButton.h"
#include "game/frontend/toggles/ToggleButtons.h"
#include "game/frontend/toggles/ToggleObjects.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Image.h"

namespace kl::test {
namespace {

class Toggles : public ::testing::Test {
 protected:
  Toggles() {
    // The sink captures this fixture, so log text from the components lands in `logs` for tests
    // that count messages.
    SetLogSink([this](LogLevel, std::string_view text) { logs.emplace_back(text); });
  }
  // The destructor body runs before the members are destroyed, so the sink is dropped while `logs`
  // still exists.
  ~Toggles() override { SetLogSink({}); }
  // Frames of 1/8 s, exact in binary, so due times land on frames.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Tick(0.125);
  }
  // The Image is added before T, so T has a picture beside it from the start. Each call overwrites
  // `image`; a test that needs two pictures must save the first pointer before calling again.
  template <class T>
  T* WithImage(const char* name) {
    GameObject* o = GameObject::Create(name);
    image = o->AddComponent<Image>("start");
    return o->AddComponent<T>();
  }
  std::vector<Ref<GameObject>> Objects(int n) {
    std::vector<Ref<GameObject>> out;
    for (int i = 0; i < n; ++i) out.emplace_back(GameObject::Create("Object " + std::to_string(i)));
    return out;
  }
  // One character per object in list order, '1' for active: with only the middle one of three
  // active the result is "010".
  static std::string ActiveMask(const std::vector<Ref<GameObject>>& objects) {
    std::string mask;
    for (const auto& o : objects) mask += o->activeSelf() ? '1' : '0';
    return mask;
  }

  Engine engine;
  Image* image = nullptr;
  std::vector<std::string> logs;
};

// The index starts at 0 without that picture being drawn, so the first click shows the second
// entry: a, b, c gives b, c, a, b. With one picture the step wraps back to index 0 and shows it
// again.
TEST_F(Toggles, PictureCyclersWrapAroundAndStayPutWithOnePicture) {
  struct Case {
    std::vector<std::string> pictures;
    std::vector<std::string> shown;  // after successive clicks
  };
  const std::vector<Case> cases = {
      {{"a", "b", "c"}, {"b", "c", "a", "b"}},
      {{"only"}, {"only", "only"}},
  };
  for (const Case& c : cases) {
    auto* toggle = WithImage<ToggleButton>("Toggle");
    toggle->toggleImages = c.pictures;
    // Saved here because the next WithImage call points `image` at the changer's picture.
    Image* toggleImage = image;
    auto* changer = WithImage<ChangeImageOnClick>("Changer");
    changer->Images = c.pictures;
    for (const std::string& expected : c.shown) {
      toggle->ToggleImage();
      changer->ChangeImage();
      EXPECT_EQ(toggleImage->sprite(), expected);
      EXPECT_EQ(image->sprite(), expected);
    }
  }
  auto* changer = WithImage<ChangeImageOnClick>("Changer");
  changer->Images = {"a", "b", "c"};
  changer->ChangeImage();
  changer->setDefaultImage();
  EXPECT_EQ(changer->selectedImage, 0);
  EXPECT_EQ(image->sprite(), "a");
}

// One call on each component, each with no pictures set, must add exactly one log line and keep
// the "start" sprite.
TEST_F(Toggles, EmptyPictureListIsLoggedAndLeavesTheImage) {
  auto* toggle = WithImage<ToggleButton>("Toggle");
  toggle->ToggleImage();
  auto* changer = WithImage<ChangeImageOnClick>("Changer");
  changer->setDefaultImage();
  EXPECT_EQ(image->sprite(), "start");
  EXPECT_EQ(logs.size(), 2u);
}

// The three objects begin active. The first change moves from index 0 to 1 and hides the rest,
// giving "010"; the third wraps to "100".
TEST_F(Toggles, ChangeObjectsShowsOneAtATimeInTurn) {
  auto* changer = GameObject::Create("Changer")->AddComponent<ChangeObjects>();
  changer->Objects = Objects(3);
  std::vector<std::string> masks;
  for (int i = 0; i < 4; ++i) {
    changer->ChangeObject();
    masks.push_back(ActiveMask(changer->Objects));
  }
  EXPECT_EQ(masks, (std::vector<std::string>{"010", "001", "100", "010"}));
  changer->setArrayFalse(changer->Objects);
  EXPECT_EQ(ActiveMask(changer->Objects), "000");
  // Four changes left the index at 1, outside a list of one, so it is put back to 0 before the
  // next change. The remaining object was hidden just above, so the "1" shows that wrapping onto
  // itself still activates it.
  changer->Objects.resize(1);
  changer->selectedObject = 0;
  changer->ChangeObject();
  EXPECT_EQ(changer->selectedObject, 0);
  EXPECT_EQ(ActiveMask(changer->Objects), "1");
}

// ToggleButtons hides the pressed object and shows the others, so pressing the middle one gives
// "101". ToggleObjects offers both directions: ToggleOn leaves just its argument active, and
// ToggleOff leaves just its argument hidden.
TEST_F(Toggles, ExclusiveGroupsShowAndHideAroundThePressedObject) {
  auto* buttons = GameObject::Create("Buttons")->AddComponent<ToggleButtons>();
  buttons->Buttons = Objects(3);
  buttons->setArrayFalse(buttons->Buttons);
  buttons->Toggle(buttons->Buttons[1].get());
  EXPECT_EQ(ActiveMask(buttons->Buttons), "101");
  // A stranger hides too, and every member shows.
  GameObject* stranger = GameObject::Create("Stranger");
  buttons->Toggle(stranger);
  EXPECT_EQ(ActiveMask(buttons->Buttons), "111");
  EXPECT_FALSE(stranger->activeSelf());

  auto* objects = GameObject::Create("Objects")->AddComponent<ToggleObjects>();
  objects->Objects = Objects(3);
  objects->ToggleOn(objects->Objects[2].get());
  EXPECT_EQ(ActiveMask(objects->Objects), "001");
  objects->ToggleOff(objects->Objects[0].get());
  EXPECT_EQ(ActiveMask(objects->Objects), "011");
}

TEST_F(Toggles, OnOffButtonShowsItsStatePicture) {
  auto* button = WithImage<OnOffButton>("Sound");
  button->OnImage = "on";
  button->OffImage = "off";
  button->On();
  EXPECT_TRUE(button->state);
  EXPECT_EQ(image->sprite(), "on");
  button->Off();
  EXPECT_FALSE(button->state);
  EXPECT_EQ(image->sprite(), "off");
}

// Sixteen frames cover two seconds, two full periods of one second. The picture is off from frame
// 4 (0.5 s), on from frame 8 (1 s) and off again from frame 12.
TEST_F(Toggles, IndicatorBlinksHalfAndHalfAndHoldsItsLookWhileDisabled) {
  auto* indicator = WithImage<IndicatorOnOffSprite>("Indicator");
  std::string seen;
  for (int i = 0; i < 16; ++i) {
    Frames(1);
    seen += image->enabled() ? '1' : '0';
  }
  // Shown from each period's start, hidden from its middle (the first frame ends at 1/8 s).
  EXPECT_EQ(seen, "1110000111100001");
  Frames(4);  // now in the hidden half
  ASSERT_FALSE(image->enabled());
  // Disabling must cancel the pending calls without touching the picture. Ten frames exceed a full
  // period, so a surviving timer would have shown it again.
  indicator->setEnabled(false);
  Frames(10);
  EXPECT_FALSE(image->enabled());
  EXPECT_FALSE(indicator->IsInvoking());
  indicator->setEnabled(true);
  Frames(1);
  EXPECT_TRUE(image->enabled());
}

// The delay counts from Start at 0.125 s, so 0.5 s falls due at 0.625 s, the fifth frame.
TEST_F(Toggles, SelfHideAndSelfDestroyActOnceAfterTheirDelay) {
  GameObject* hidden = GameObject::Create("Hint");
  hidden->AddComponent<SelfHide>()->time = 0.5f;
  GameObject* doomed = GameObject::Create("Sparks");
  doomed->AddComponent<SelfDestroy>()->time = 0.5f;
  // The Ref tests false once its object is destroyed, which the raw pointer could not tell.
  Ref<GameObject> doomedRef(doomed);
  Frames(4);  // they start in the first frame, 1/8 s in
  EXPECT_TRUE(hidden->activeSelf());
  EXPECT_TRUE(doomedRef);
  Frames(1);
  EXPECT_FALSE(hidden->activeSelf());
  EXPECT_FALSE(doomedRef);
  // Twenty frames are 2.5 s, five times the delay: showing the object again must not start a
  // second countdown.
  hidden->SetActive(true);
  Frames(20);
  EXPECT_TRUE(hidden->activeSelf());
}

// Only the y axis is chosen. At 90 degrees a second, four frames (0.5 s) add 45 degrees, measured
// from an angle taken after Start has run.
TEST_F(Toggles, RotatorsTurnOnGameTimeAboutTheirChosenAxes) {
  auto* rotator = GameObject::Create("Fan")->AddComponent<ObjectRotation>();
  rotator->speed = 90;
  rotator->y = true;
  Frames(2);  // the first frame runs Start only after the frame time is taken
  const float before = rotator->transform().localEulerAngles().y;
  Frames(4);
  EXPECT_NEAR(rotator->transform().localEulerAngles().y - before, 45, 0.01f);
  // With game time stopped, five more frames must add nothing to the 45 degrees.
  engine.setTimeScale(0);
  Frames(5);
  EXPECT_NEAR(rotator->transform().localEulerAngles().y - before, 45, 0.01f);
}

}  // namespace
}  // namespace kl::test
