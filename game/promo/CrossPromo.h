#pragma once
// The promo singleton: created on first use, survives scene loads, loads the catalogue
// once per run and tells promo buttons which app of the local list they may show.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/promo/CrossPromoAd.h"
#include "game/promo/PromoApp.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace kl {

class CrossPromo : public Component {
 public:
  using Completion = std::function<void(bool success, const std::string& error)>;

  static CrossPromo* Instance();

  void Start() override;
  void Initialize(Completion completeMethod);
  CrossPromoAd GetAd(int adIndex);

  bool isLoaded() const { return loaded; }

  std::vector<PromoApp> promoApps;

 private:
  void InitializationComplete(bool success, const std::string& error);
  void LoadingDone(const std::optional<std::string>& error);
  bool ReadyToShow(const PromoApp& promoApp) const;

  Completion CompleteMethod;
  bool initialized = false;
  bool loaded = false;
  static Ref<CrossPromo> instance;
};

}  // namespace kl
