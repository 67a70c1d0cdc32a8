#pragma once
// Turns a button into a promo for one app of the local catalogue: three seconds after
// its screen starts it asks for the app, shows its cached picture and opens its store
// page on click. It keeps that answer for the rest of its life.
#include "game/promo/CrossPromoAd.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace kl {

class NewApp : public Component {
 public:
  NewApp();

  void Start() override;
  // Called by name three seconds after the start.
  void ShowApp();

  // Designer-set.
  int adNumber = 0;
  Ref<Button> button;
  // Optional: takes the app's name once its picture shows, so the tile says what it is.
  Ref<Text> nameText;

 private:
  void OpenLink();

  CrossPromoAd crossPromoAd;
  bool listening = false;
};

}  // namespace kl
