/*
 * Turns downloaded picture bytes into cache files, and cache files into sprites. Reencode checks
 * the bytes and converts them to PNG, SaveApp stores the result with the app's keys, and
 * LoadSprite decodes the file again for display. They meet in ImagePath, which gives an empty path
 * until SetFolder has been called with a folder, or when the name is refused; its callers treat
 * that as having no cache entry.
 */
#include "game/promo/SavePromo.h"

#include <system_error>

#include "game/keys/PrefKeys.h"
#include "game/promo/PromoNames.h"
#include "platform/engine/Log.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/storage/WholeFile.h"
#include "platform/ui/SpriteStore.h"
#include "platform/engine/RunServices.h"

namespace kl {
namespace {

std::filesystem::path& TheFolder() {
  static std::filesystem::path folder;
  return folder;
}

std::string IdKey(const PromoApp& app) { return app.appName + std::string(keys::PromoIdSuffix); }
std::string LinkKey(const PromoApp& app) { return app.appName + std::string(keys::PromoStoreLinkSuffix); }

}  // namespace

void SavePromo::SetFolder(std::filesystem::path folder) { TheFolder() = std::move(folder); }
const std::filesystem::path& SavePromo::Folder() { return TheFolder(); }

std::filesystem::path SavePromo::ImagePath(const PromoApp& app) {
  if (TheFolder().empty() || !PromoNames::IsSafeName(app.appName)) return {};
  return TheFolder() / (app.appName + ".jpg");
}

std::vector<std::uint8_t> SavePromo::Reencode(std::span<const std::uint8_t> bytes, std::string& error) {
  // Checked before the decoder sees anything: the limit is 4,194,304 bytes, and an input of
  // exactly that size still passes.
  if (bytes.size() > kMaxImageBytes) {
    error = "image of " + std::to_string(bytes.size()) + " bytes is over the limit";
    return {};
  }
  auto decoded = DecodeImage(bytes, kImageLimits);
  if (!decoded.error.empty()) {
    error = decoded.error;
    return {};
  }
  auto png = EncodePng(decoded.image.pixels, decoded.image.width, decoded.image.height);
  if (png.empty()) error = "could not encode the picture";
  return png;
}

bool SavePromo::SaveApp(const PromoApp& app, std::span<const std::uint8_t> png) {
  const auto path = ImagePath(app);
  if (path.empty()) {
    LogWarning("Promo picture of \"" + app.appName.substr(0, 100) + "\" not saved: no data folder or unsafe name");
    return false;
  }
  if (auto written = WholeFile::WriteAtomic(path, png); !written) {
    LogError("Promo picture of " + app.appName + " not saved: " + written.reason);
    return false;
  }
  PlayerPrefs::SetString(IdKey(app), app.appName);
  PlayerPrefs::SetString(LinkKey(app), app.storeLink);
  // One save after both keys are set, so the marker and the link are stored together.
  PlayerPrefs::Save();
  return true;
}

std::string SavePromo::LoadSprite(const PromoApp& app) {
  const auto path = ImagePath(app);
  if (path.empty()) return {};
  auto file = WholeFile::Read(path);
  if (!file.ok) return {};
  // Decoded under the same limits as a download, since the file may have been damaged or replaced
  // since it was saved.
  auto decoded = DecodeImage(file.bytes, kImageLimits);
  if (!decoded.error.empty()) {
    LogWarning("Promo picture of " + app.appName + " is unreadable: " + decoded.error);
    return {};
  }
  SpritePixels pixels{decoded.image.width, decoded.image.height, std::move(decoded.image.pixels)};
  return SpriteStore::Add("promo/" + app.appName, std::move(pixels));
}

bool SavePromo::IsTextureDownloaded(const PromoApp& app) {
  const auto path = ImagePath(app);
  // With an error code, is_regular_file returns false on a file system error instead of throwing.
  std::error_code ec;
  return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

// Looks at the marker key alone, so true says nothing about whether the picture file still exists.
bool SavePromo::IsLinkStored(const PromoApp& app) {
  return PromoNames::IsSafeName(app.appName) && PlayerPrefs::HasKey(IdKey(app));
}

// With the folder emptied, ImagePath returns nothing, so no picture is read or written until
// SetFolder is called again.
const RunServices::Piece kPromoFolderPiece("promo cache folder", [] { SavePromo::SetFolder({}); });

}  // namespace kl
