#include <gtest/gtest.h>

#include "app/CommandLine.h"

namespace kl::app {
namespace {

TEST(CommandLine, ParsesEveryOption) {
  auto r = ParseCommandLine({"--headless", "--data-dir", "/tmp/x", "--scene", "Game Play", "--script",
                             "s.txt", "--trace", "--seed", "42", "--frames", "10", "--screenshot",
                             "a.png", "--ads", "empty", "--bot"});
  ASSERT_TRUE(r.options) << r.error;
  const Options& o = *r.options;
  EXPECT_TRUE(o.headless);
  EXPECT_TRUE(o.trace);
  EXPECT_EQ(o.dataDir, "/tmp/x");
  EXPECT_EQ(o.scene, "Game Play");
  EXPECT_EQ(o.script, "s.txt");
  EXPECT_EQ(o.seed, 42u);
  EXPECT_EQ(o.frames, 10);
  EXPECT_EQ(o.screenshot, "a.png");
  EXPECT_EQ(o.ads, "empty");
  EXPECT_TRUE(o.bot);
  EXPECT_FALSE(ParseCommandLine({"--headless"}).options->bot);
}

TEST(CommandLine, RejectsWhatItDoesNotKnow) {
  struct Case {
    std::vector<std::string> args;
    const char* error;
  };
  const Case cases[] = {
      {{"--fast"}, "unknown option '--fast'"},
      {{"--scene"}, "--scene needs a value"},
      {{"--frames", "-3"}, "--frames needs a whole number, not '-3'"},
      {{"--seed", "x1"}, "--seed needs a whole number, not 'x1'"},
      {{"level1"}, "unknown option 'level1'"},
  };
  for (const Case& c : cases) {
    auto r = ParseCommandLine(c.args);
    EXPECT_FALSE(r.options);
    EXPECT_EQ(r.error, c.error);
  }
}

}  // namespace
}  // namespace kl::app
