#pragma once
// The local promo catalogue: the loadable resource "CrossPromoSettingsData", which the
// content layer registers at start-up. Its list is the one promo buttons index into.
#include <optional>
#include <string_view>

#include "game/promo/Apps.h"

namespace kl {

struct CrossPromoSettings {
  static constexpr std::string_view kResourceName = "CrossPromoSettingsData";

  std::optional<Apps> apps;  // unset counts as a catalogue without apps

  // The asset as loaded this run (a downloaded catalogue may have replaced its apps in
  // memory), or null when no resource of that name exists.
  static CrossPromoSettings* Load();
  // Forgets the in-memory copy (tests, a new run in the same process).
  static void Reset();
};

}  // namespace kl
