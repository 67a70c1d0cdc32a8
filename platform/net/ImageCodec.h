#pragma once
// Decoding downloaded pictures (PNG, JPEG and the other formats stb_image reads) into
// RGBA8, and encoding RGBA8 as PNG for the on-device image cache.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace kl {

// Rows top to bottom, 4 bytes a pixel.
struct RgbaImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;
};

struct ImageDecodeResult {
  RgbaImage image;
  std::string error;  // empty on success
};

// Pictures wider or taller than this are refused before any pixel memory is taken, so
// a tiny file claiming a huge size cannot exhaust memory.
inline constexpr int kMaxImageSide = 8192;

// What a caller is willing to decode, checked from the header before any pixel memory
// is taken: a small file can claim a picture far larger than it needs to be.
struct ImageLimits {
  int maxSide = kMaxImageSide;
  long long maxPixels = static_cast<long long>(kMaxImageSide) * kMaxImageSide;
};

// Reads the format from the content, not from a file name.
ImageDecodeResult DecodeImage(std::span<const std::uint8_t> bytes, const ImageLimits& limits = {});

// Returns the PNG file bytes, or nothing (logged) when the size and pixels disagree.
std::vector<std::uint8_t> EncodePng(std::span<const std::uint8_t> rgba, int width, int height);

}  // namespace kl
