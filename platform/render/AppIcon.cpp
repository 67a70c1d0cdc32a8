#include "platform/render/AppIcon.h"

#include <algorithm>
#include <cmath>

namespace kl {
namespace {

struct Colour {
  float r, g, b, a;
};

// Signed distance to a rounded box centred at (cx, cy), half sizes hx, hy, corner radius r.
float RoundedBox(float x, float y, float cx, float cy, float hx, float hy, float r) {
  const float qx = std::abs(x - cx) - hx + r, qy = std::abs(y - cy) - hy + r;
  return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - r;
}

// The colour at one point of the unit square, (0,0) top left.
Colour At(float x, float y) {
  Colour c{0, 0, 0, 0};
  auto over = [&c](Colour top) {
    const float a = top.a + c.a * (1 - top.a);
    if (a <= 0) return;
    c = {(top.r * top.a + c.r * c.a * (1 - top.a)) / a, (top.g * top.a + c.g * c.a * (1 - top.a)) / a,
         (top.b * top.a + c.b * c.a * (1 - top.a)) / a, a};
  };
  if (RoundedBox(x, y, 0.5f, 0.5f, 0.47f, 0.47f, 0.16f) > 0) return c;
  // Sky to grass, top to bottom.
  over({0.16f + 0.1f * y, 0.45f + 0.2f * y, 0.78f - 0.5f * y, 1});
  // A road that bends across the tile, with a dashed middle line.
  const float centre = 0.62f + 0.22f * std::sin((x - 0.1f) * 3.0f);
  const float d = std::abs(y - centre);
  if (d < 0.13f) over({0.22f, 0.23f, 0.26f, 1});
  if (d < 0.012f && std::fmod(x + 1.0f, 0.14f) < 0.08f) over({0.98f, 0.84f, 0.2f, 1});
  // The car: a red body, a pale window, two wheels.
  if (RoundedBox(x, y, 0.5f, 0.47f, 0.22f, 0.075f, 0.05f) < 0) over({0.86f, 0.14f, 0.12f, 1});
  if (RoundedBox(x, y, 0.47f, 0.37f, 0.12f, 0.05f, 0.04f) < 0) over({0.86f, 0.14f, 0.12f, 1});
  if (RoundedBox(x, y, 0.47f, 0.375f, 0.09f, 0.03f, 0.02f) < 0) over({0.75f, 0.9f, 0.98f, 1});
  for (float wx : {0.36f, 0.64f})
    if (std::hypot(x - wx, y - 0.55f) < 0.055f) over({0.08f, 0.08f, 0.09f, 1});
  return c;
}

}  // namespace

std::vector<uint8_t> DrawAppIcon(int size) {
  size = std::max(size, 1);
  std::vector<uint8_t> rgba(static_cast<size_t>(size) * size * 4);
  constexpr int kSamples = 4;  // per side: smooth edges at every size
  for (int py = 0; py < size; ++py)
    for (int px = 0; px < size; ++px) {
      float r = 0, g = 0, b = 0, a = 0;
      for (int sy = 0; sy < kSamples; ++sy)
        for (int sx = 0; sx < kSamples; ++sx) {
          Colour c = At((px + (sx + 0.5f) / kSamples) / size, (py + (sy + 0.5f) / kSamples) / size);
          r += c.r * c.a;
          g += c.g * c.a;
          b += c.b * c.a;
          a += c.a;
        }
      uint8_t* out = &rgba[(static_cast<size_t>(py) * size + px) * 4];
      const auto byte = [](float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
      out[0] = a > 0 ? byte(r / a) : 0;
      out[1] = a > 0 ? byte(g / a) : 0;
      out[2] = a > 0 ? byte(b / a) : 0;
      out[3] = byte(a / (kSamples * kSamples));
    }
  return rgba;
}

}  // namespace kl
