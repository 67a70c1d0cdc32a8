#include "content/ads/FreeCash.h"

#include <string>

#include "game/ads/FreeCashAdmobAd.h"
#include "game/ads/FreeCashLudraAd.h"
#include "game/ads/WatchVideo.h"
#include "platform/ui/Color.h"
#include "platform/ui/Image.h"

namespace kl::content {
namespace {

constexpr Color kOfferFace{0.55f, 0.38f, 0.05f, 0.95f};  // gold, so the offers stand out

Place Row(Place group, int row) {
  const float height = group.size.y / 2 - 4;
  return {{0.5f, row == 0 ? 0.25f : 0.75f}, {group.size.x, height}, {}};
}

Button* Offer(GameObject* parent, const std::string& name, const std::string& label, Place place) {
  Button* button = MakeButton(parent, name, label, {}, place);
  if (auto* face = button->gameObject()->GetComponent<Image>()) face->setColor(kOfferFace);
  if (auto* text = button->gameObject()->GetComponentInChildren<Text>()) text->setFontSize(18);
  return button;
}

}  // namespace

GameObject* BuildFreeCashButtons(GameObject* parent, Place place) {
  GameObject* group = Panel(parent, "Free Cash", place);

  // The AdMob button carries its component on the button itself.
  Button* ad = Offer(group, "Free Cash Ad", "Ad: +" + std::to_string(kFreeCashAdmob) + " Cash", Row(place, 0));
  auto* admob = ad->gameObject()->AddComponent<FreeCashAdmobAd>();
  admob->adType = FreeCashAdmobAd::AdType::Video;
  admob->Cash = kFreeCashAdmob;

  // The second network's button hides for a while after a press, so its component
  // sits on a holder that stays.
  GameObject* holder = Panel(group, "Free Cash Video", Row(place, 1));
  holder->AddComponent<FreeCashLudraAd>()->Cash = kFreeCashVideo;
  Button* video = Offer(holder, "Watch Video", "Video: +" + std::to_string(kFreeCashVideo) + " Cash",
                        {{0.5f, 0.5f}, Row(place, 1).size, {}});
  video->gameObject()->AddComponent<WatchVideo>();
  return group;
}

}  // namespace kl::content
