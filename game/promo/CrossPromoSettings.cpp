/*
 * Keeps one parsed catalogue behind a function-local static: the first successful Load fills it,
 * later calls return the same object, and Reset drops it so the next Load reads the resource
 * afresh.
 */
#include "game/promo/CrossPromoSettings.h"

#include <memory>

#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/engine/RunServices.h"

namespace kl {
namespace {

std::unique_ptr<CrossPromoSettings>& Loaded() {
  static std::unique_ptr<CrossPromoSettings> settings;
  return settings;
}

}  // namespace

CrossPromoSettings* CrossPromoSettings::Load() {
  auto& loaded = Loaded();
  if (loaded) return loaded.get();
  if (!Resources::Exists(kResourceName)) return nullptr;
  auto text = Resources::Load(kResourceName);
  // Created before the text is looked at, so a resource that cannot be read or parsed still leaves
  // an object with unset apps and is not tried again until Reset.
  loaded = std::make_unique<CrossPromoSettings>();
  if (text) {
    loaded->apps = Apps::Read(*text);
    if (!loaded->apps) LogError("CrossPromoSettingsData is not a promo catalogue");
  }
  return loaded.get();
}

void CrossPromoSettings::Reset() { Loaded().reset(); }

const RunServices::Piece kPromoSettingsPiece("promo catalogue", [] { CrossPromoSettings::Reset(); });

}  // namespace kl
