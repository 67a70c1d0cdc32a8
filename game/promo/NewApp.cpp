#include "game/promo/NewApp.h"

#include "game/promo/CrossPromo.h"
#include "platform/ui/Image.h"
#include "platform/url/UrlOpener.h"

namespace kl {

NewApp::NewApp() { Expose<NewApp>({{"ShowApp", &NewApp::ShowApp}}); }

void NewApp::Start() {
  crossPromoAd = CrossPromoAd{};
  Invoke("ShowApp", 3);
}

void NewApp::ShowApp() {
  crossPromoAd = CrossPromo::Instance()->GetAd(adNumber);
  Button* b = button.get();
  if (!b) return;
  // One listener however often the ad is refreshed, so a click opens the page once.
  if (!listening) {
    b->onClick.AddListener([this] { OpenLink(); });
    listening = true;
  }
  if (auto* image = b->GetComponent<Image>()) {
    image->setSprite(crossPromoAd.sprite);
    // A picture shows in its own colours, not tinted by the button's face.
    if (!crossPromoAd.sprite.empty()) image->setColor({1, 1, 1, 1});
  }
  if (!crossPromoAd.sprite.empty()) b->setInteractable(true);
  if (Text* name = nameText.get())
    name->setText(!crossPromoAd.sprite.empty() && crossPromoAd.promoApp ? crossPromoAd.promoApp->appName : "");
}

void NewApp::OpenLink() {
  if (crossPromoAd.promoApp) UrlOpener::Open(crossPromoAd.promoApp->storeLink);
}

}  // namespace kl
