/*
 * Parses a promo catalogue from JSON text into a list of apps. A missing or null list is still a
 * valid, empty catalogue, while a wrong type in an entry that is read rejects the whole text.
 */
#include "game/promo/Apps.h"

#include <nlohmann/json.hpp>

#include <string>

#include "platform/engine/Log.h"

namespace kl {
namespace {

// A value that is not a string makes get throw, which Read catches and turns into no catalogue.
void ReadField(const nlohmann::json& object, const char* key, std::string& field) {
  if (auto it = object.find(key); it != object.end()) field = it->get<std::string>();
}

}  // namespace

// Returns a reference, so the empty case needs a list that outlives the call.
const std::vector<PromoApp>& Apps::list() const {
  static const std::vector<PromoApp> kNone;
  return promoApps ? *promoApps : kNone;
}

std::optional<Apps> Apps::Read(std::string_view text) {
  try {
    const auto doc = nlohmann::json::parse(text);
    if (!doc.is_object()) return std::nullopt;
    Apps apps;
    auto it = doc.find("promoApps");
    if (it == doc.end() || it->is_null()) return apps;
    if (!it->is_array()) return std::nullopt;
    std::vector<PromoApp> list;
    for (const auto& entry : *it) {
      // Tested before the entry is looked at, so a malformed 51st entry does no harm to the first
      // 50.
      if (list.size() == kMaxApps) {
        LogWarning("Promo catalogue lists " + std::to_string(it->size()) + " apps; using the first " +
                   std::to_string(kMaxApps));
        break;
      }
      if (!entry.is_object()) return std::nullopt;
      PromoApp app;
      ReadField(entry, "appName", app.appName);
      ReadField(entry, "storeLink", app.storeLink);
      ReadField(entry, "imageLink", app.imageLink);
      list.push_back(std::move(app));
    }
    apps.promoApps = std::move(list);
    return apps;
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

}  // namespace kl
