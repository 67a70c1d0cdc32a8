// The web build's float to_chars/from_chars must write and read exactly what the
// desktop's do: preference values are traced and stored as this text.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <random>
#include <string>

#include "cmake/web/include/kerbline_web/libcxx_compat.h"

namespace {

std::string Desktop(float v) {
  char text[64];
  auto r = std::to_chars(text, text + sizeof text, v);
  return std::string(text, r.ptr);
}

std::string Web(float v) {
  char text[64];
  auto r = kerbline_web::ShortestToChars(text, text + sizeof text, v);
  EXPECT_EQ(r.ec, std::errc());
  return std::string(text, r.ptr);
}

TEST(LibcxxCompat, FloatsAreWrittenAsTheDesktopWritesThem) {
  // Fixed against scientific, whole numbers past the float's digits, tiny and huge,
  // signed zero, the ends of the range.
  for (float v : {0.5f, 100.f, 250.f, 1e20f, 1234567.f, 123456789.f, 0.0001f, 1e-5f, 1.5e-7f, 3.14159f,
                  -2.5f, 0.f, -0.f, 0.1f, 1e38f, 3.4028235e38f, 1.17549435e-38f, 1e-45f, 16777217.f})
    EXPECT_EQ(Web(v), Desktop(v)) << v;
  std::mt19937 random(7);
  for (int i = 0; i < 100000; ++i) {
    const std::uint32_t bits = random();
    float v;
    std::memcpy(&v, &bits, sizeof v);
    if (!std::isfinite(v)) continue;
    ASSERT_EQ(Web(v), Desktop(v)) << "bits " << bits;
  }
}

TEST(LibcxxCompat, TooSmallABufferIsRefused) {
  char text[3];
  auto r = kerbline_web::ShortestToChars(text, text + sizeof text, 3.14159f);
  EXPECT_EQ(r.ec, std::errc::value_too_large);
}

TEST(LibcxxCompat, FloatsAreReadAsTheDesktopReadsThem) {
  // Where each stops and what it says: no '+', spaces or hex prefix; inf and nan read.
  for (const char* text : {"1.5", "-0.25", "1e5", "+1", " 1", "0x10", "inf", "-inf", "nan", "1e99", "1e-60",
                           "1e-40", "1.5abc", ".5", "-.5", "5.", "1e", "-", "", "abc"}) {
    SCOPED_TRACE(text);
    const char* end = text + std::strlen(text);
    float desktop = 7, web = 7;
    auto d = std::from_chars(text, end, desktop);
    auto w = kerbline_web::FromChars(text, end, web);
    EXPECT_EQ(w.ec, d.ec);
    EXPECT_EQ(w.ptr - text, d.ptr - text);
    if (d.ec == std::errc() && !std::isnan(desktop)) {
      EXPECT_EQ(web, desktop);
    }
    if (d.ec != std::errc()) {
      EXPECT_EQ(web, 7) << "a failed read leaves the value alone";
    }
  }
}

}  // namespace
