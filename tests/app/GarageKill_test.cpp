// The real program killed at random moments while it buys in the garage: after each
// kill the preferences pass SQLite's integrity check, the save file or its backup
// decodes, and once the next start has settled an open purchase no money was made or
// lost. Bounded: a fixed number of kills with a time cap.
#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <thread>

#include "game/progress/catalogue/PurchaseIntent.h"
#include "tests/app/GarageRig.h"

namespace kl::test {
namespace {

class GarageKill : public ::testing::Test {
 protected:
  GarageKill() {
    char pattern[] = "/tmp/kerbline-kill-XXXXXX";
    root_ = mkdtemp(pattern);
    WriteText(root_ / "seed.txt", SeedScript());
    WriteText(root_ / "garage.txt", GarageScript());
    WriteText(root_ / "settle.txt", SettleScript());
  }
  ~GarageKill() override { fs::remove_all(root_); }

  fs::path root_;
};

TEST_F(GarageKill, KilledAtRandomMomentsNothingIsHalfDone) {
  constexpr int kKills = 200;
  constexpr auto kTimeCap = std::chrono::seconds(110);

  // A seeded folder to start every round from, and how long an uncut round takes.
  const fs::path seed = root_ / "seed";
  ASSERT_EQ(RunToEnd(seed, root_ / "seed.txt"), 0);
  const fs::path whole = root_ / "whole";
  fs::copy(seed, whole);
  auto started = std::chrono::steady_clock::now();
  ASSERT_EQ(RunToEnd(whole, root_ / "garage.txt"), 0);
  const auto roundTime = std::chrono::steady_clock::now() - started;
  Stores finished = Inspect(whole);
  ASSERT_EQ(finished.Wealth(), kSeedCash);
  ASSERT_EQ(finished.records.size(), 7u);
  ASSERT_FALSE(finished.records[3].VehicleLocked) << "the script buys everything";

  std::mt19937 random(20261224);
  // Kill moments spread over a whole round; a round that ends before its kill narrows
  // the spread, since one timing of a busy machine is only a guess.
  long long longest = std::chrono::duration_cast<std::chrono::microseconds>(roundTime).count();
  int kills = 0, openPurchases = 0, leftTemporaries = 0, finishedFirst = 0;
  const auto deadline = std::chrono::steady_clock::now() + kTimeCap;
  for (int round = 0; kills < kKills && std::chrono::steady_clock::now() < deadline; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    const fs::path data = root_ / "round";
    fs::remove_all(data);
    fs::copy(seed, data);

    pid_t child = Start(data, root_ / "garage.txt");
    std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<long long>(0, longest)(random)));
    kill(child, SIGKILL);
    int code = Wait(child);
    if (code != -SIGKILL) {
      ASSERT_EQ(code, 0);
      ++finishedFirst;
      longest = longest * 9 / 10;
      continue;
    }
    ++kills;

    Stores killed = Inspect(data);
    ASSERT_TRUE(killed.prefsIntact);
    ASSERT_TRUE(killed.catalogueReadable);
    openPurchases += killed.intent.has_value();
    // Without an open purchase everything done is whole already; with one, its charge
    // may be all that reached the disk.
    if (!killed.intent) {
      ASSERT_EQ(killed.Wealth(), kSeedCash);
    } else {
      auto intent = PurchaseIntent::Decode(*killed.intent);
      ASSERT_TRUE(intent) << *killed.intent;
      long long charged = intent->balance == "Gold" ? 100LL * intent->amount : intent->amount;
      ASSERT_TRUE(killed.Wealth() == kSeedCash || killed.Wealth() == kSeedCash - charged) << *killed.intent;
    }
    leftTemporaries += Temporaries(data) > 0;

    ASSERT_EQ(RunToEnd(data, root_ / "settle.txt"), 0);
    Stores settled = Inspect(data);
    ASSERT_FALSE(settled.intent) << *killed.intent;
    ASSERT_EQ(settled.Wealth(), kSeedCash) << "open purchase when killed: " << killed.intent.value_or("none");
    ASSERT_EQ(Temporaries(data), 0);
  }
  std::printf("kills: %d (purchase open at the kill: %d, temporaries left: %d, rounds that finished first: %d)\n",
              kills, openPurchases, leftTemporaries, finishedFirst);
  EXPECT_GE(kills, 60) << "too slow a machine for a meaningful count";
  EXPECT_GT(openPurchases, 0) << "no kill landed inside a purchase; the moments are too coarse";
}

}  // namespace
}  // namespace kl::test
