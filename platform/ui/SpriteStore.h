#pragma once
// Pictures made while the game runs (downloaded promo images), shown by an Image under a
// sprite name like any built-in picture. The window's drawer uploads a picture the first
// time it draws its name.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kl {

struct SpritePixels {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // rows top to bottom, 4 bytes a pixel
};

class SpriteStore {
 public:
  // Stores the picture under a new name that starts with "runtime/" and `hint`.
  static std::string Add(std::string_view hint, SpritePixels pixels);
  // The picture, or null when no such runtime sprite exists (any other name).
  static std::shared_ptr<const SpritePixels> Find(std::string_view name);
  static void Remove(std::string_view name);
  static void Clear();
  static bool IsRuntimeName(std::string_view name);
};

}  // namespace kl
