#pragma once
// The on-device promo cache, per app name: the marker key name + "ID", the store link
// under name + "Store Link", and the picture as PNG bytes in "<name>.jpg" in the data
// folder (the name is what earlier versions used). Entries only grow.
#include <filesystem>
#include <span>
#include <string>

#include "game/promo/PromoApp.h"
#include "platform/net/ImageCodec.h"

namespace kl {

class SavePromo {
 public:
  // A promo picture needs no more than this; a larger one is refused before decoding.
  static constexpr ImageLimits kImageLimits{2048, 4'000'000};
  static constexpr std::size_t kMaxImageBytes = 4 * 1024 * 1024;

  // The data folder, set once by the program at start-up.
  static void SetFolder(std::filesystem::path folder);
  static const std::filesystem::path& Folder();

  // Writes the picture (already PNG) to a temporary file, renames it into place, and only
  // then the two keys, so a key never points at a half-written picture. False (logged)
  // when the name is unsafe or the file cannot be written; no key is written then.
  static bool SaveApp(const PromoApp& app, std::span<const std::uint8_t> png);
  // Reads and decodes the cached picture into a new runtime sprite; empty when missing or
  // unreadable.
  static std::string LoadSprite(const PromoApp& app);
  static bool IsTextureDownloaded(const PromoApp& app);
  static bool IsLinkStored(const PromoApp& app);

  // Decodes downloaded bytes and re-encodes them as PNG; empty (with `error`) when they
  // are not a picture within kImageLimits. Touches nothing but its arguments, so it may
  // run off the main thread.
  static std::vector<std::uint8_t> Reencode(std::span<const std::uint8_t> bytes, std::string& error);

 private:
  static std::filesystem::path ImagePath(const PromoApp& app);
};

}  // namespace kl
