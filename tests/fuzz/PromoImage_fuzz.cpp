// Any downloaded bytes as a promo picture: the decoder refuses what is over the cache's
// limits before decoding, and a picture it accepts is within them and encodes again.
#include <cstdlib>

#include "game/promo/SavePromo.h"
#include "platform/net/ImageCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto& limits = kl::SavePromo::kImageLimits;
  auto decoded = kl::DecodeImage(std::span(data, size), limits);
  if (!decoded.error.empty()) return 0;
  const auto& image = decoded.image;
  if (image.width > limits.maxSide || image.height > limits.maxSide ||
      static_cast<long long>(image.width) * image.height > limits.maxPixels ||
      image.pixels.size() != static_cast<std::size_t>(image.width) * image.height * 4)
    std::abort();
  if (kl::EncodePng(image.pixels, image.width, image.height).empty()) std::abort();
  return 0;
}
