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
  // Stores the picture under exactly `name`, in place of one of that name: a picture the
  // game draws at start-up for a sprite name the scenes already use.
  static void Put(std::string_view name, SpritePixels pixels);
  // The picture, or null when none is stored under that name.
  static std::shared_ptr<const SpritePixels> Find(std::string_view name);
  static void Remove(std::string_view name);
  static void Clear();
  static bool IsRuntimeName(std::string_view name);
};

}  // namespace kl
