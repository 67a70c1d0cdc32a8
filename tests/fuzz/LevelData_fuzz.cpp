// Any text as a level file: the parser gives a level or an error naming the file, and
// a level it accepts holds only finite numbers.
#include <cmath>
#include <cstdlib>
#include <string_view>

#include "content/LevelData.h"

namespace {

void Finite(float value) {
  if (!std::isfinite(value)) std::abort();
}
void Finite(const kl::Vec3& v) {
  Finite(v.x);
  Finite(v.y);
  Finite(v.z);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  kl::content::LevelParse parse = kl::content::ParseLevel(text, "level99.json");
  if (!parse.level) {
    if (parse.error.rfind("level99.json", 0) != 0) std::abort();
    return 0;
  }
  const kl::content::LevelData& level = *parse.level;
  Finite(level.timeLimit);
  Finite(level.startPosition);
  Finite(level.startHeading);
  for (const auto& task : level.tasks) {
    Finite(task.position);
    Finite(task.size);
  }
  for (const auto& hazard : level.hazards) Finite(hazard.volume.size);
  for (const auto& pickup : level.pickups) Finite(pickup.position);
  level.endsThroughProgressBar();
  return 0;
}
