#include "platform/engine/RunServices.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kl {
namespace {

int shared = 0;
std::vector<std::string> order;
const RunServices::Piece kFirst("first", [] { order.push_back("first"); });
const RunServices::Piece kSecond("second", [] {
  order.push_back("second");
  shared = 0;
});

TEST(RunServices, MakingAndEndingOneResetsEveryPieceLastRegisteredFirst) {
  order.clear();
  shared = 7;
  {
    RunServices services;
    EXPECT_EQ(shared, 0);
    shared = 9;  // the run changes it
  }
  EXPECT_EQ(shared, 0);  // and the next run does not see it
  // Pieces from the rest of the library register too; ours keep their relative order.
  std::vector<std::string> ours;
  for (auto& name : order)
    if (name == "first" || name == "second") ours.push_back(name);
  EXPECT_EQ(ours, (std::vector<std::string>{"second", "first", "second", "first"}));
}

}  // namespace
}  // namespace kl
