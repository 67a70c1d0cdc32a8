#include <gtest/gtest.h>

#include <cstdint>

#include "content/kit/Looks.h"

namespace kl::content::kit {
namespace {

float MeanLight(const Texels& t) {
  double sum = 0;
  for (size_t i = 0; i + 3 < t.rgba.size(); i += 4) sum += (t.rgba[i] + t.rgba[i + 1] + t.rgba[i + 2]) / 3.0;
  return static_cast<float>(sum / (t.rgba.size() / 4) / 255.0);
}

// In the snow (look 0) land and road are both white-ish: the road must still read
// clearly darker than the snow beside it, and its ruts darker still.
TEST(Looks, ASnowyRoadIsClearlyDarkerThanTheSnowWithRutsInIt) {
  const float road = MeanLight(Looks::Road(0)), land = MeanLight(Looks::Ground(0));
  EXPECT_LT(road, land * 0.7f) << "road " << road << ", land " << land;
  const Texels snow = Looks::Road(0);
  uint8_t darkest = 255, lightest = 0;
  for (size_t i = 0; i < snow.rgba.size(); i += 4) {
    darkest = std::min(darkest, snow.rgba[i]);
    lightest = std::max(lightest, snow.rgba[i]);
  }
  EXPECT_GT(lightest - darkest, 60) << "no ruts to be seen";
}

}  // namespace
}  // namespace kl::content::kit
