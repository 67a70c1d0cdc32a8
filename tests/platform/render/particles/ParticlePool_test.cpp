#include "platform/render/particles/ParticlePool.h"

#include <gtest/gtest.h>

namespace kl::test {
namespace {

std::vector<uint32_t> Serials(const ParticlePool& pool) {
  std::vector<uint32_t> out;
  for (size_t i = 0; i < pool.Used(); ++i)
    if (pool.At(i).Alive()) out.push_back(pool.At(i).serial);
  return out;
}

TEST(ParticlePoolTest, HoldsAtMostItsCapacityAndTheOldestMakesWay) {
  ParticlePool pool(3);
  for (int i = 0; i < 5; ++i) ASSERT_NE(pool.Spawn(), nullptr);
  EXPECT_EQ(pool.Used(), 3u);
  EXPECT_EQ(Serials(pool), (std::vector<uint32_t>{2, 3, 4}));  // 0 and 1 were reused
  // The slot handed out is fresh, whatever the particle before it did.
  pool.At(0).age = 0.7f;
  Particle* p = pool.Spawn();
  EXPECT_EQ(p->age, 0);
  EXPECT_EQ(Serials(pool), (std::vector<uint32_t>{3, 4, 5}));

  ParticlePool none(0);
  EXPECT_EQ(none.Spawn(), nullptr);
}

TEST(ParticlePoolTest, ParticlesExpireAtTheEndOfTheirLife) {
  ParticlePool pool(4);
  float lives[] = {1.0f, 0.5f, 2.0f};
  for (float life : lives) pool.Spawn()->life = life;
  pool.Age(0.6f);  // the middle one is over, but the oldest end is not
  EXPECT_EQ(pool.Alive(), 2u);
  EXPECT_EQ(pool.Used(), 3u);
  EXPECT_EQ(Serials(pool), (std::vector<uint32_t>{0, 2}));
  pool.Age(0.4f);  // the first reaches exactly its life: gone, and the dead middle with it
  EXPECT_EQ(pool.Used(), 1u);
  EXPECT_EQ(Serials(pool), (std::vector<uint32_t>{2}));
  pool.Age(1.0f);
  EXPECT_EQ(pool.Used(), 0u);
  // The freed slots are used again, in spawn order round the ring.
  for (int i = 0; i < 4; ++i) pool.Spawn()->life = 1;
  EXPECT_EQ(Serials(pool), (std::vector<uint32_t>{3, 4, 5, 6}));
}

}  // namespace
}  // namespace kl::test
