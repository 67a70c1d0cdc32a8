/*
 * Maps a quality level to its settings and its lowercase name. High leaves both switches for the
 * final return, which therefore also catches a value outside the enum.
 */
#include "platform/render/Quality.h"

namespace kl {

QualitySettings QualitySettings::For(QualityLevel level) {
  switch (level) {
    case QualityLevel::Low:
      return {.shadowMapSize = 1024, .shadowDistance = 40, .drawDistance = 150, .msaaSamples = 0};
    case QualityLevel::Medium:
      return {.shadowMapSize = 1024, .shadowDistance = 50, .drawDistance = 250, .msaaSamples = 0};
    case QualityLevel::High:
      // The return below repeats the struct's own defaults.
      break;
  }
  return {.shadowMapSize = 2048, .shadowDistance = 60, .drawDistance = 400, .msaaSamples = 4};
}

std::string_view QualityName(QualityLevel level) {
  switch (level) {
    case QualityLevel::Low: return "low";
    case QualityLevel::Medium: return "medium";
    case QualityLevel::High: break;
  }
  return "high";
}

}  // namespace kl
