/*
 * Keeps one cross-promotion object, loads its catalogue and hands out ads from it. Initialize
 * takes the app list from the settings and starts a FileLoader; LoadingDone then opens the way for
 * ads and reports to the stored completion. GetAd gives a filled ad once loading has ended and the
 * app's link and texture are stored.
 */
#include "game/promo/CrossPromo.h"

#include "game/ads/ids/GlobalIds.h"
#include "game/promo/CrossPromoSettings.h"
#include "game/promo/FileLoader.h"
#include "game/promo/SavePromo.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace kl {

Ref<CrossPromo> CrossPromo::instance;

// Uses the remembered object if it is still there, then one found in the scene, and creates one as
// a last resort, which is kept across scene loads.
CrossPromo* CrossPromo::Instance() {
  if (CrossPromo* live = instance.get()) return live;
  CrossPromo* found = FindObjectOfType<CrossPromo>();
  if (!found) {
    GameObject* object = GameObject::Create("CrossPromo");
    DontDestroyOnLoad(object);
    found = object->AddComponent<CrossPromo>();
  }
  instance = found;
  return found;
}

void CrossPromo::Start() {
  Instance()->Initialize([this](bool success, const std::string& error) {
    InitializationComplete(success, error);
  });
}

void CrossPromo::Initialize(Completion completeMethod) {
  if (initialized) return;
  CompleteMethod = std::move(completeMethod);
  loaded = false;
  CrossPromoSettings* settings = CrossPromoSettings::Load();
  if (!settings) {
    LogWarning("Cross Promo Plugin is not properly configured.");
    return;
  }
  promoApps = settings->apps ? settings->apps->list() : std::vector<PromoApp>{};
  auto* loader = gameObject()->AddComponent<FileLoader>();
  loader->LoadCrossPromo(GlobalIds::crossPromoUrl,
                         [this](const std::optional<std::string>& error) { LoadingDone(error); });
  // Not reached when the settings are missing, so a later call may try again.
  initialized = true;
}

void CrossPromo::InitializationComplete(bool success, const std::string& error) {
  if (success)
    Log("Load Success");
  else
    Log(error);
}

void CrossPromo::LoadingDone(const std::optional<std::string>& error) {
  // Set after a failed load too: what was stored earlier can still be shown.
  loaded = true;
  if (auto done = std::move(CompleteMethod)) {
    // Cleared before the call, so a second LoadingDone finds nothing to run.
    CompleteMethod = nullptr;
    done(!error || error->empty(), error.value_or(""));
  }
}

bool CrossPromo::ReadyToShow(const PromoApp& promoApp) const {
  return loaded && SavePromo::IsLinkStored(promoApp) && SavePromo::IsTextureDownloaded(promoApp);
}

CrossPromoAd CrossPromo::GetAd(int adIndex) {
  CrossPromoAd ad;
  if (promoApps.empty()) return ad;
  // An index outside the list falls back to the first app: with three apps, both -1 and 3 give app
  // 0.
  const std::size_t index =
      adIndex >= 0 && static_cast<std::size_t>(adIndex) < promoApps.size() ? static_cast<std::size_t>(adIndex) : 0;
  const PromoApp& app = promoApps[index];
  // An app that is not ready leaves the ad as constructed; no other app is tried.
  if (ReadyToShow(app)) {
    ad.promoApp = app;
    ad.sprite = SavePromo::LoadSprite(app);
  }
  return ad;
}

}  // namespace kl
