#pragma once
// Plain values shared by both ad SDK layers: where a banner sits, how big it is, and
// what the events carry. Kept together because every SDK header needs all of them.
#include <string>
#include <string_view>

namespace kl::ads {

// The seven screen anchors both networks offer; Top and Bottom are centred.
enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };

// Banner size in density-independent pixels. A smart banner spans the screen width.
struct AdSize {
  int width = 320;
  int height = 50;
  bool fullWidth = false;

  static AdSize Banner() { return {320, 50, false}; }
  static AdSize SmartBanner() { return {0, 50, true}; }
  bool operator==(const AdSize&) const = default;
};

// Data of the failed-to-load and failed-to-show events.
struct AdError {
  std::string message;
};

// What a watched rewarded advert grants, as the network reports it.
struct Reward {
  std::string type;
  double amount = 0;
};

// How a second-network advert ended, reported to the show callback.
enum class ShowResult { Failed, Skipped, Finished };

std::string_view AdPositionName(AdPosition position);  // "top-left", "bottom", ...
std::string_view ShowResultName(ShowResult result);    // "failed", "skipped", "finished"

}  // namespace kl::ads
