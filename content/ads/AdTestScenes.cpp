/*
 * Builds four ad testing scenes, a menu and three screens, from shared helpers for the backdrop,
 * the button grid and the Back button. Most buttons get no handler here: their pointers are stored
 * in the testing component on the same screen. The cross-promo screen has no such component, so
 * its Back button is wired on the spot.
 */
#include "content/ads/AdTestScenes.h"

#include <string>

#include "content/ads/PromoButtons.h"
#include "content/Ui.h"
#include "game/ads/TestingAdmob.h"
#include "game/ads/TestingLudraAds.h"
#include "game/ads/TestingMenu.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Image.h"

namespace kl::content {
namespace {

// The other three scenes take their names from their component classes; this one has no class to
// hold it.
constexpr const char* kCrossPromoScene = "Cross Promo";

// A plain screen with its title; buttons go in a column below the banner band.
GameObject* TestScreen(const std::string& title) {
  GameObject* canvas = Canvas("Canvas");
  GameObject* screen = Panel(canvas, "Test Screen");
  screen->AddComponent<Image>()->setColor({0.1f, 0.12f, 0.16f, 1});
  Label(screen, "Title", title, {{0.5f, 0.16f}, {600, 64}, {}})->setFontSize(36);
  return screen;
}

// The n-th button of a two-column grid under the title.
Button* GridButton(GameObject* screen, const std::string& name, int n, const std::string& label = {}) {
  // Even n goes left and odd n right, with a new row for every two: n = 5 gives x 0.64 and y 0.3 +
  // 0.1 * 2 = 0.5.
  const float x = n % 2 == 0 ? 0.36f : 0.64f;
  const float y = 0.3f + 0.1f * static_cast<float>(n / 2);
  // Without a label the object's name is shown. The empty handler leaves only the click sound
  // until a listener is added.
  return MakeButton(screen, name, label.empty() ? name : label, {}, {{x, y}, {320, 56}, {}});
}

Button* BackButton(GameObject* screen) {
  return MakeButton(screen, "Back", "Back", {}, {{0.5f, 0.86f}, {220, 60}, {}});
}

void BuildTestingMenu() {
  GameObject* screen = TestScreen("Ad Testing");
  auto* menu = screen->AddComponent<TestingMenu>();
  // Named apart from the managers' objects "Admob" and "Ludra Ads".
  menu->admobButton = GridButton(screen, "Open Admob", 0, "Admob");
  menu->ludraAdsButton = GridButton(screen, "Open Ludra Ads", 1, "Ludra Ads");
  menu->crossPromoButton = GridButton(screen, "Open Cross Promo", 2, "Cross Promo");
  // No label is passed, so the name doubles as the text.
  menu->dailyRewardButton = GridButton(screen, "Daily Reward", 3);
}

void BuildAdmobTest() {
  GameObject* screen = TestScreen("AdMob");
  auto* test = screen->AddComponent<TestingAdmob>();
  test->backButton = BackButton(screen);
  // Each show button has an even number and its hide button the next odd one, which puts the pair
  // side by side in one row.
  test->showBannerOneButton = GridButton(screen, "Show Banner One", 0);
  test->hideBannerOneButton = GridButton(screen, "Hide Banner One", 1);
  test->showBannerTwoButton = GridButton(screen, "Show Banner Two", 2);
  test->hideBannerTwoButton = GridButton(screen, "Hide Banner Two", 3);
  test->showSmartBanenrButton = GridButton(screen, "Show Smart Banner", 4);
  test->hideSmartBannerButton = GridButton(screen, "Hide Smart Banner", 5);
  test->showInterstitialButton = GridButton(screen, "Show Interstitial", 6);
  test->showNativeAdButton = GridButton(screen, "Show Native Ad", 7);
}

void BuildLudraAdsTest() {
  GameObject* screen = TestScreen("Ludra Ads");
  auto* test = screen->AddComponent<TestingLudraAds>();
  test->backButton = BackButton(screen);
  test->showBannerButton = GridButton(screen, "Show Banner", 0);
  test->hideBannerButton = GridButton(screen, "Hide Banner", 1);
  // Number 2 starts the second row, so this button stands alone on the left.
  test->showInterstitialButton = GridButton(screen, "Show Interstitial", 2);
}

// Every app of the local catalogue as a promo button, as the menu shows them.
void BuildCrossPromoTest() {
  GameObject* screen = TestScreen("Cross Promo");
  BuildPromoButtons(screen, 3, {0.5f, 0.45f}, 160);
  // MakeButton has already added the click sound, so this listener comes after it.
  BackButton(screen)->onClick.AddListener([] { SceneManager::LoadScene(TestingMenu::kSceneName); });
}

}  // namespace

void RegisterAdTestScenes(Engine& engine) {
  // Only the builder functions are passed on; no screen is built by this call. The menu's name
  // must be registered, since the Back button of the cross-promo screen loads it.
  engine.RegisterScene({TestingMenu::kSceneName, BuildTestingMenu});
  engine.RegisterScene({TestingAdmob::kSceneName, BuildAdmobTest});
  engine.RegisterScene({TestingLudraAds::kSceneName, BuildLudraAdsTest});
  engine.RegisterScene({kCrossPromoScene, BuildCrossPromoTest});
}

}  // namespace kl::content
