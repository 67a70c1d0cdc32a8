/*
 * Decides whether a catalogue entry may be cached and gives the first objection as text, or an
 * empty string when there is none. Problem checks the name before the two links; IsSafeName
 * applies the same name rules alone, so both give the same verdict on a name.
 */
#include "game/promo/PromoNames.h"

#include <array>

#include "game/keys/PrefKeys.h"
#include "platform/url/UrlOpener.h"

namespace kl {
namespace {

// The game's own keys: a promo entry must never write one of them.
constexpr std::array kGameKeys = {
    keys::Cash,          keys::Gold,       keys::Points,       keys::Star,
    keys::Level,         keys::Vehicle,    keys::UnlockedLevels, keys::Controls,
    keys::ShowSettingDialogue, keys::Sound, keys::Quality,      keys::Mode,
    keys::PlayerName,    keys::RateUs,     keys::LevelEarning, keys::LevelPoints,
    keys::LevelTime,     keys::LevelStatus,
};

bool IsGameKey(std::string_view key) {
  for (auto k : kGameKeys)
    if (k == key) return true;
  return false;
}

std::string NameProblem(std::string_view name) {
  if (name.empty()) return "an empty name";
  // Counts bytes, not characters: a UTF-8 name of 60 two-byte letters is 120 bytes and is refused.
  if (name.size() > PromoNames::kMaxNameBytes) return "a name over 100 bytes";
  for (char c : name) {
    // Where char is signed, UTF-8 bytes from 0x80 up are negative and would pass for control
    // characters without this cast.
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7f) return "a control character in its name";
    if (c == '/' || c == '\\') return "a path separator in its name";
  }
  if (name.find("..") != std::string_view::npos) return "\"..\" in its name";
  // The suffixed forms are the keys SavePromo really writes, so they are compared with the game's
  // keys as well as the bare name.
  const std::string id = std::string(name) + std::string(keys::PromoIdSuffix);
  const std::string link = std::string(name) + std::string(keys::PromoStoreLinkSuffix);
  if (IsGameKey(name) || IsGameKey(id) || IsGameKey(link)) return "a name that is one of the game's keys";
  return {};
}

}  // namespace

bool PromoNames::IsSafeName(std::string_view name) { return NameProblem(name).empty(); }

std::string PromoNames::Problem(const PromoApp& app) {
  if (std::string why = NameProblem(app.appName); !why.empty()) return why;
  if (!UrlOpener::IsWebLink(app.imageLink)) return "an image link that is not http or https";
  if (!UrlOpener::IsWebLink(app.storeLink)) return "a store link that is not http or https";
  return {};
}

}  // namespace kl
