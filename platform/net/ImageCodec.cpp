#include "platform/net/ImageCodec.h"

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <climits>
#include <string>

#include "platform/engine/Log.h"

namespace kl {
namespace {

constexpr std::uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
constexpr std::uint8_t kJpegStart[3] = {0xff, 0xd8, 0xff};

bool StartsWith(std::span<const std::uint8_t> bytes, std::span<const std::uint8_t> head) {
  return bytes.size() >= head.size() && std::equal(head.begin(), head.end(), bytes.begin());
}

// A PNG whose chunks do not fit in its bytes. stb_image grows its buffer to a chunk's
// declared length before reading the chunk, so one length word can ask it for gigabytes
// that the data never holds: such a file is refused before decoding. Empty when the
// chunks are sound, up to the image's end. `bytes` start with the PNG signature.
std::string PngChunkError(std::span<const std::uint8_t> bytes) {
  std::size_t at = sizeof kPngSignature;
  while (at + 8 <= bytes.size()) {
    const std::uint32_t length = (std::uint32_t{bytes[at]} << 24) | (std::uint32_t{bytes[at + 1]} << 16) |
                                 (std::uint32_t{bytes[at + 2]} << 8) | std::uint32_t{bytes[at + 3]};
    const bool end = std::equal(bytes.begin() + static_cast<std::ptrdiff_t>(at + 4),
                                bytes.begin() + static_cast<std::ptrdiff_t>(at + 8), "IEND");
    // The chunk's type and its CRC come on top of its data.
    if (length > bytes.size() - at - 8 || bytes.size() - at - 8 - length < 4)
      return "a PNG chunk at byte " + std::to_string(at) + " runs past the data's end";
    if (end) return "";
    at += 12 + std::size_t{length};
  }
  return "";  // cut short: stb_image finds no end and says so
}

// A JPEG Huffman table with more than 256 codes. stb_image writes its code sizes into a
// fixed table one entry per code, so such a table writes past that table's end (found by
// fuzzing with the decoder instrumented): refused before decoding. The markers are
// walked as the decoder finds them: bytes between segments (a scan's data, padding) are
// skipped, segments with a length are stepped over whole.
std::string JpegTableError(std::span<const std::uint8_t> bytes) {
  std::size_t at = 2;  // after the start marker
  while (at + 4 <= bytes.size()) {
    const std::uint8_t marker = bytes[at + 1];
    if (bytes[at] != 0xff || marker == 0xff) {
      ++at;
      continue;
    }
    // No length: a stuffed zero, a restart, the start or the end, a temporary marker.
    if (marker == 0x00 || marker == 0x01 || (marker >= 0xd0 && marker <= 0xd9)) {
      at += 2;
      continue;
    }
    const std::size_t length = (std::size_t{bytes[at + 2]} << 8) | bytes[at + 3];
    if (marker == 0xc4) {
      // A table cut short by the data's end is still read: missing bytes read as zeros.
      const std::size_t end = std::min(at + 2 + length, bytes.size());
      for (std::size_t table = at + 4; table < end;) {
        std::size_t codes = 0;
        for (std::size_t i = 1; i <= 16 && table + i < end; ++i) codes += bytes[table + i];
        if (codes > 256)
          return "a JPEG Huffman table at byte " + std::to_string(table) + " has " + std::to_string(codes) +
                 " codes, more than 256";
        table += 17 + codes;
      }
    }
    if (length < 2 || length > bytes.size() - at - 2) return "";  // stb refuses it itself
    at += 2 + length;
  }
  return "";
}

}  // namespace

ImageDecodeResult DecodeImage(std::span<const std::uint8_t> bytes, const ImageLimits& limits) {
  ImageDecodeResult result;
  if (bytes.empty()) {
    result.error = "no image data";
    return result;
  }
  if (bytes.size() > static_cast<std::size_t>(INT_MAX)) {
    result.error = "image data too large";
    return result;
  }
  // Promo pictures are PNG or JPEG. The decoder reads more formats, and the system's
  // build of it reads past its buffer on some malformed PNM files (found by fuzzing):
  // downloaded bytes reach only the two decoders the game needs.
  const bool png = StartsWith(bytes, kPngSignature);
  if (!png && !StartsWith(bytes, kJpegStart)) {
    result.error = "not a readable image: neither PNG nor JPEG";
    return result;
  }
  if (std::string chunks = png ? PngChunkError(bytes) : JpegTableError(bytes); !chunks.empty()) {
    result.error = "not a readable image: " + chunks;
    return result;
  }
  const int length = static_cast<int>(bytes.size());
  int w = 0, h = 0, channels = 0;
  if (!stbi_info_from_memory(bytes.data(), length, &w, &h, &channels)) {
    result.error = std::string("not a readable image: ") + stbi_failure_reason();
    return result;
  }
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
