#include "platform/net/ImageCodec.h"

#include <gtest/gtest.h>
#include <stb/stb_image_write.h>

#include <cstdlib>

namespace kl {
namespace {

// Builds RGBA rows from the top, four bytes a pixel. Red follows x and green follows y, so swapped
// axes would show, and alpha differs by column, so a codec that forced it to 255 would fail. Red
// wraps from x = 7 on (280 becomes 24), which does no harm here.
std::vector<std::uint8_t> Gradient(int w, int h) {
  std::vector<std::uint8_t> px;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      px.insert(px.end(), {static_cast<std::uint8_t>(x * 40), static_cast<std::uint8_t>(y * 60),
                           static_cast<std::uint8_t>(200), static_cast<std::uint8_t>(255 - x)});
    }
  }
  return px;
}

TEST(ImageCodec, PngRoundTripKeepsEveryPixel) {
  const auto px = Gradient(5, 3);
  const auto png = EncodePng(px, 5, 3);
  // Stops the test before png[1] is read from a result that is too short.
  ASSERT_GT(png.size(), 8u);
  EXPECT_EQ(png[1], 'P');  // PNG signature, whatever the cache file is named
  const auto decoded = DecodeImage(png);
  ASSERT_EQ(decoded.error, "");
  EXPECT_EQ(decoded.image.width, 5);
  EXPECT_EQ(decoded.image.height, 3);
  EXPECT_EQ(decoded.image.pixels, px);
}

TEST(ImageCodec, JpegDecodesToOpaqueRgba) {
  const int w = 16, h = 8;
  std::vector<std::uint8_t> rgb(w * h * 3);
  // One flat colour keeps JPEG's losses small enough for the tolerance of 6 below.
  for (size_t i = 0; i < rgb.size(); i += 3) {
    rgb[i] = 200;
    rgb[i + 1] = 100;
    rgb[i + 2] = 50;
  }
  std::vector<std::uint8_t> jpeg;
  // stb hands over the file in pieces, so each call appends. Its callback is a plain C function
  // pointer, which a lambda with captures cannot become, so the vector travels through ctx.
  stbi_write_jpg_to_func(
      [](void* ctx, void* data, int size) {
        auto* out = static_cast<std::vector<std::uint8_t>*>(ctx);
        out->insert(out->end(), static_cast<std::uint8_t*>(data),
                    static_cast<std::uint8_t*>(data) + size);
      },
      &jpeg, w, h, 3, rgb.data(), 95);
  const auto decoded = DecodeImage(jpeg);
  ASSERT_EQ(decoded.error, "");
  // Three channels go in and four come out: 16 * 8 * 4 = 512 bytes, with alpha filled in as 255.
  ASSERT_EQ(decoded.image.pixels.size(), static_cast<size_t>(w * h * 4));
  EXPECT_NEAR(decoded.image.pixels[0], 200, 6);
  EXPECT_NEAR(decoded.image.pixels[1], 100, 6);
  EXPECT_NEAR(decoded.image.pixels[2], 50, 6);
  EXPECT_EQ(decoded.image.pixels[3], 255);
}

TEST(ImageCodec, UnreadableDataIsAnError) {
  auto truncated = EncodePng(Gradient(4, 4), 4, 4);
  truncated.resize(truncated.size() / 2);
  const std::vector<std::uint8_t> inputs[] = {
      {},
      {'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'm', 'a', 'g', 'e'},
      truncated,
      // Formats the decoder knows but pictures never come in; the grey map is one the
      // fuzzer found crashing the system's decoder.
      {'P', '5', '5', '5', '\t', '5', '5', '\r', '5', '5', '5', '>', 'b'},
      {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0, 0, 0, ';'},
  };
  for (const auto& bytes : inputs) {
    const auto decoded = DecodeImage(bytes);
    EXPECT_NE(decoded.error, "") << bytes.size() << " bytes";
    EXPECT_TRUE(decoded.image.pixels.empty());
  }
}

// Found by fuzzing: a 4x3 PNG whose second data chunk declares 1.1 GB. The decoder
// would grow its buffer to that before finding the data missing.
TEST(ImageCodec, ChunkLongerThanTheDataIsRefusedBeforeDecoding) {
  auto png = EncodePng(Gradient(4, 3), 4, 3);
  ASSERT_GT(png.size(), 33u + 12u);
  const std::uint8_t hugeChunk[] = {0x45, 0x49, 0x49, 0x44, 'I', 'D', 'A', 'T', 0x78, 0x9c, 0x63, 0x10};
  std::vector<std::uint8_t> bad(png.begin(), png.begin() + 33);  // signature and IHDR
  bad.insert(bad.end(), hugeChunk, hugeChunk + sizeof hugeChunk);
  const auto decoded = DecodeImage(bad);
  EXPECT_NE(decoded.error.find("runs past the data's end"), std::string::npos) << decoded.error;
  EXPECT_TRUE(decoded.image.pixels.empty());
  // A sound file, and one cut short inside a chunk, read as before.
  EXPECT_EQ(DecodeImage(png).error, "");
  png.resize(png.size() - 6);
  EXPECT_NE(DecodeImage(png).error, "");
}

TEST(ImageCodec, JpegHuffmanTableWithTooManyCodesIsRefusedBeforeDecoding) {
  // Start, then one table declaring 2 + 255 = 257 codes, its symbols, and the end.
  std::vector<std::uint8_t> jpeg = {0xff, 0xd8, 0xff, 0xc4, 0x01, 0x14, 0x00};
  for (int i = 0; i < 14; ++i) jpeg.push_back(0);
  jpeg.insert(jpeg.end(), {2, 255});
  jpeg.insert(jpeg.end(), 257, 0);
  jpeg.insert(jpeg.end(), {0xff, 0xd9});
  ASSERT_EQ(jpeg.size(), 4u + 0x114u + 2u);
  const auto decoded = DecodeImage(jpeg);
  EXPECT_NE(decoded.error.find("Huffman table at byte 6 has 257 codes"), std::string::npos) << decoded.error;
  EXPECT_TRUE(decoded.image.pixels.empty());
  // The decoder steps over a comment and skips stray bytes before a marker; so does the check.
  jpeg.insert(jpeg.begin() + 2, {0xff, 0xfe, 0x00, 0x04, 0xff, 0xc4, 0x12, 0x34});
  EXPECT_NE(DecodeImage(jpeg).error.find("Huffman table at byte 14 has 257 codes"), std::string::npos);
  // A table whose segment runs past the data's end is still read up to it.
  jpeg.resize(14 + 17);
  EXPECT_NE(DecodeImage(jpeg).error.find("Huffman table at byte 14 has 257 codes"), std::string::npos);
}

TEST(ImageCodec, HugeDeclaredSizeIsRefusedBeforeDecoding) {
  auto png = EncodePng(Gradient(2, 2), 2, 2);
  // IHDR width is the big-endian word at byte 16; stb_image does not check CRCs.
  png[16] = 0x00;
  // The four bytes 00 01 00 00 make 65536. The height stays 2 and the data still holds a 2x2
  // image, so an error naming 65536x2 must have taken the size from the header.
  png[17] = 0x01;
  png[18] = 0x00;
  png[19] = 0x00;
  const auto decoded = DecodeImage(png);
  EXPECT_NE(decoded.error.find("65536x2"), std::string::npos) << decoded.error;
}

TEST(ImageCodec, CallersLimitsAreCheckedFromTheHeader) {
  struct Case {
    int w, h;
    // The longest side comes first, then the total number of pixels. Both limits are inclusive:
    // 8x8 is 64 pixels, which passes at 64 and fails at 63.
    ImageLimits limits;
    bool ok;
  } cases[] = {
      {8, 8, {8, 64}, true},
      {9, 8, {8, 1000}, false},   // one side too long
      {8, 8, {8, 63}, false},     // too many pixels in all
      {8, 8, {100000, 64}, true}, // a larger side than the codec's own is still capped by it
  };
  for (const auto& c : cases) {
    const auto decoded = DecodeImage(EncodePng(Gradient(c.w, c.h), c.w, c.h), c.limits);
    EXPECT_EQ(decoded.error.empty(), c.ok) << c.w << "x" << c.h << ": " << decoded.error;
    EXPECT_EQ(decoded.image.pixels.empty(), !c.ok);
  }
}

TEST(ImageCodec, EncodeRefusesMismatchedSizes) {
  const auto px = Gradient(2, 2);
  // A 2x2 image has 16 bytes, while 3x2 would need 24; encoding it anyway would read past the end.
  EXPECT_TRUE(EncodePng(px, 3, 2).empty());
  EXPECT_TRUE(EncodePng(px, 0, 0).empty());
  EXPECT_TRUE(EncodePng({}, 1, 1).empty());
}

}  // namespace
}  // namespace kl
