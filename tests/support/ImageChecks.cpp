/*
 * Samples every sixteenth pixel across and down, keeping each colour not yet matched within the
 * tolerance; zero width or height gives 0.
 */
#include "tests/support/ImageChecks.h"

#include <algorithm>
#include <vector>

namespace kl::test {

size_t Colours(const Image& png) {
  std::vector<Vec3> seen;
  for (int y = 0; y < png.height; y += 16)
    for (int x = 0; x < png.width; x += 16) {
      const Vec3 c = png.At(x, y);
      if (std::none_of(seen.begin(), seen.end(), [&](Vec3 s) { return !Differs(s, c, 0.01f); })) seen.push_back(c);
    }
  return seen.size();
}

}  // namespace kl::test
