/*
 * Converts between encoded picture bytes and plain RGBA8 through stb. Decoding goes in stages,
 * each returning an error text at once: input length, header, size limits, then the pixels, so the
 * costly step comes last. Encoding checks that the buffer matches the stated size, then collects
 * the encoder's output in a vector.
 */
#include "platform/net/ImageCodec.h"

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <climits>

#include "platform/engine/Log.h"

namespace kl {

ImageDecodeResult DecodeImage(std::span<const std::uint8_t> bytes, const ImageLimits& limits) {
  ImageDecodeResult result;
  if (bytes.empty()) {
    result.error = "no image data";
    return result;
  }
  // stb takes the length as an int, so a longer buffer would not survive the cast below.
  if (bytes.size() > static_cast<std::size_t>(INT_MAX)) {
    result.error = "image data too large";
    return result;
  }
  const int length = static_cast<int>(bytes.size());
  int w = 0, h = 0, channels = 0;
  if (!stbi_info_from_memory(bytes.data(), length, &w, &h, &channels)) {
    result.error = std::string("not a readable image: ") + stbi_failure_reason();
    return result;
  }
  // A caller can lower the side limit but not raise it past kMaxImageSide.
  const int maxSide = std::min(limits.maxSide, kMaxImageSide);
  if (w <= 0 || h <= 0 || w > maxSide || h > maxSide) {
    result.error = "image size " + std::to_string(w) + "x" + std::to_string(h) +
                   " is outside 1.." + std::to_string(maxSide);
    return result;
  }
  if (static_cast<long long>(w) * h > limits.maxPixels) {
    result.error = "image size " + std::to_string(w) + "x" + std::to_string(h) + " is over " +
                   std::to_string(limits.maxPixels) + " pixels";
    return result;
  }
  // The final 4 asks for RGBA whatever the file holds; channels still receives the file's own
  // count.
  stbi_uc* pixels = stbi_load_from_memory(bytes.data(), length, &w, &h, &channels, 4);
  if (!pixels) {
    result.error = std::string("image decoding failed: ") + stbi_failure_reason();
    return result;
  }
  result.image.width = w;
  result.image.height = h;
  result.image.pixels.assign(pixels, pixels + static_cast<std::size_t>(w) * h * 4);
  stbi_image_free(pixels);
  return result;
}

std::vector<std::uint8_t> EncodePng(std::span<const std::uint8_t> rgba, int width, int height) {
  std::vector<std::uint8_t> png;
  if (width <= 0 || height <= 0 || width > kMaxImageSide || height > kMaxImageSide ||
      rgba.size() != static_cast<std::size_t>(width) * height * 4) {
    LogError("EncodePng: " + std::to_string(rgba.size()) + " bytes do not make a " +
             std::to_string(width) + "x" + std::to_string(height) + " RGBA image");
    return png;
  }
  // Captures nothing, so it converts to the plain function pointer stb expects; the vector travels
  // through context.
  auto append = [](void* context, void* data, int size) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(context);
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
  };
  if (!stbi_write_png_to_func(append, &png, width, height, 4, rgba.data(), width * 4)) {
    LogError("EncodePng: the encoder failed");
    // Drops whatever was written before the failure, so an empty result means failure.
    png.clear();
  }
  return png;
}

}  // namespace kl
