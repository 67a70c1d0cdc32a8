/*
 * Steps an engine in fixed 0.1 s frames and checks how a fill tween moves an image, when it calls
 * back and when its component goes away. The fixture builds one horizontally filled image at 0 and
 * a completion counter. The tests start a tween, tick some frames, then compare the fill amount
 * and the counter, so a frame count stands for elapsed time.
 */
#include "platform/tween/Tween.h"

#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/FillAmountTween.h"
#include "platform/ui/Image.h"

namespace kl::test {
namespace {

class FillTween : public ::testing::Test {
 protected:
  FillTween() {
    image = GameObject::Create("Fill")->AddComponent<Image>();
    image->setFillMethod(Image::FillMethod::Horizontal);
    image->setFillAmount(0);
  }
  // Frames of 0.1 s; the tween reads the frame's scaled time.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Tick(0.1);
  }
  // Members are built before the constructor body runs, so the engine already exists when the body
  // creates the image.
  Engine engine;
  Image* image = nullptr;
  int completions = 0;
};

TEST_F(FillTween, ReachesTargetOnScaledTimeAndCompletesOnce) {
  Tween::FillAmount(image, 0.8f, 1, [this] { ++completions; }, Ease::Linear);
  Frames(1);  // a component added between frames first runs in the next one
  EXPECT_NEAR(image->fillAmount(), 0.08f, 1e-5f);
  // At time scale 0 the frames still run but add no scaled time, so the value must hold at 0.08.
  engine.setTimeScale(0);
  Frames(5);
  EXPECT_NEAR(image->fillAmount(), 0.08f, 1e-5f);
  engine.setTimeScale(1);
  // One frame counted before the pause, so these eight reach 0.9 s of 1 s; the next one finishes.
  Frames(8);
  EXPECT_EQ(completions, 0);
  Frames(1);
  EXPECT_EQ(image->fillAmount(), 0.8f);
  EXPECT_EQ(completions, 1);
  Frames(5);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(image->gameObject()->GetComponent<FillAmountTween>(), nullptr);
}

TEST_F(FillTween, DefaultEaseStartsFastAndLandsExactly) {
  Tween::FillAmount(image, 1, 1, [this] { ++completions; });
  Frames(5);
  EXPECT_NEAR(image->fillAmount(), 0.75f, 1e-4f);  // out-quad at half time
  Frames(5);
  EXPECT_EQ(image->fillAmount(), 1);
  EXPECT_EQ(completions, 1);
}

TEST_F(FillTween, DestroyedImageNeverCallsBack) {
  Tween::FillAmount(image, 1, 1, [this] { ++completions; });
  Frames(3);
  Destroy(image->gameObject());
  Frames(20);
  EXPECT_EQ(completions, 0);

  // The image component alone going away ends the tween quietly too.
  GameObject* keeper = GameObject::Create("Keeper");
  Image* second = keeper->AddComponent<Image>();
  Tween::FillAmount(second, 1, 1, [this] { ++completions; });
  Frames(2);
  Destroy(second);
  Frames(20);
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(keeper->GetComponent<FillAmountTween>(), nullptr);
}

TEST_F(FillTween, CallbackCanChainTheNextTweenAndANewTweenReplacesTheOld) {
  // The loading screen's pattern: up to a value, then on to full from the callback.
  Tween::FillAmount(image, 0.5f, 0.3f, [this] {
    ++completions;
    Tween::FillAmount(image, 1, 0.3f, [this] { completions += 10; });
  });
  // Three frames use up the first 0.3 s; the chained tween then takes three more, and 1 + 10 gives
  // 11.
  Frames(3);
  EXPECT_EQ(completions, 1);
  Frames(3);
  EXPECT_EQ(completions, 11);
  EXPECT_EQ(image->fillAmount(), 1);

  Tween::FillAmount(image, 0, 1, [this] { completions += 100; });
  Frames(2);
  // Starting this tween drops the unfinished one, whose 100 is never added: 11 + 1000 = 1011.
  Tween::FillAmount(image, 0.2f, 0.1f, [this] { completions += 1000; });
  Frames(20);
  EXPECT_EQ(completions, 1011);
  EXPECT_EQ(image->fillAmount(), 0.2f);
}

TEST_F(FillTween, ZeroSecondsCompletesOnFirstFrameAndNullImageIsRefused) {
  Tween::FillAmount(image, 0.4f, 0, [this] { ++completions; });
  Frames(1);
  EXPECT_EQ(image->fillAmount(), 0.4f);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(Tween::FillAmount(nullptr, 1, 1, [this] { ++completions; }), nullptr);
}

}  // namespace
}  // namespace kl::test
