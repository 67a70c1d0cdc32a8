/*
 * Checks how a score turns into stars and how the chime for each star is timed. The timing tests
 * give each run its own engine and tick it in steps of 0.1 s, watching whether a delayed
 * "PlaySound" call is still pending.
 */
#include "game/level/results/GameOverStars.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/audio/GeneratedSound.h"
#include "platform/engine/Engine.h"

namespace kl::test {
namespace {

TEST(GameOverStars, ScoreGivesStarsWithoutGaps) {
  struct Case {
    int score, stars;
  };
  // The cases sit on both sides of each limit: 0 or less gives no star, 1 to 3 one, 4 to 7 two,
  // and 8 or more three.
  for (Case c : {Case{-3, 0}, Case{0, 0}, Case{1, 1}, Case{2, 1}, Case{3, 1}, Case{4, 2}, Case{6, 2},
                 Case{7, 2}, Case{8, 3}, Case{9, 3}, Case{1000, 3}})
    EXPECT_EQ(StarsForScore(c.score), c.stars) << c.score;
}

// The star sounds run as delayed calls on scaled time, 0.3 s apart by default.
TEST(GameOverStars, SoundsAreSpacedOnScaledTime) {
  struct Case {
    int score;
    int framesUntilDone;  // frames of 0.1 s until no star sound is pending
  };
  // Sounds are due at 0, 0.3 and 0.6 s, which finish in frames 1, 4 and 7. A score of 5 earns two
  // stars, hence 4 frames.
  for (Case c : {Case{0, 0}, Case{2, 1}, Case{5, 4}, Case{9, 7}}) {
    Engine engine;
    auto* stars = GameObject::Create("Stars")->AddComponent<GameOverStars>();
    auto* sound = stars->gameObject()->AddComponent<SoundSource>();
    sound->setClip(std::make_shared<SoundClip>(GenerateSound(GeneratedSound::StarChime)));
    stars->StarSound = sound;
    stars->ShowStars(c.score);
    int frames = 0;
    while (stars->IsInvoking("PlaySound") && frames < 50) {
      engine.Tick(0.1);
      ++frames;
      if (frames == 1) {
        EXPECT_TRUE(sound->isPlaying()) << c.score;
      }
    }
    EXPECT_EQ(frames, c.framesUntilDone) << c.score;
  }
}

// Three stars need 0.6 s. The 20 paused ticks cover 2 s of real time, so a call that ignored the
// time scale would be gone.
TEST(GameOverStars, PausedTimeHoldsTheLaterSounds) {
  Engine engine;
  auto* stars = GameObject::Create("Stars")->AddComponent<GameOverStars>();
  stars->ShowStars(9);
  engine.Tick(0.1);
  engine.setTimeScale(0);
  for (int i = 0; i < 20; ++i) engine.Tick(0.1);
  EXPECT_TRUE(stars->IsInvoking("PlaySound"));
}

}  // namespace
}  // namespace kl::test
