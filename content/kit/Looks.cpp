/*
 * Generates the textures and skies from arithmetic alone, so a mode gives the same pixels each
 * time. Road, ground and pool pass a per-texel colour function to one fill routine, the first two
 * shading it with layered noise that tiles. The palette and glow textures start from the kit
 * palette's own pixels and alter them for the mode. Nothing here keeps state, so calls may come in
 * any order and from a worker thread.
 */
#include "content/kit/Looks.h"

#include <algorithm>
#include <cmath>

#include "content/kit/Palette.h"

namespace kl::content::kit {
namespace {

constexpr int kTile = 128;

// Value noise that wraps at `period` cells, so the textures tile.
float Hash(int x, int y, int seed) {
  // Unsigned arithmetic wraps on overflow, so the mixing is well defined; the low 16 bits become
  // 0..1, both ends included.
  uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u +
               static_cast<uint32_t>(seed) * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return static_cast<float>((h ^ (h >> 16)) & 0xffff) / 65535.0f;
}

float Noise(float x, float y, int period, int seed) {
  const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
  const float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
  // The double modulo also handles negatives: with period 8, 8 becomes 0 and -1 becomes 7.
  // Wrapping the right-hand neighbour is what joins the last column to the first.
  auto at = [&](int i, int j) { return Hash(((i % period) + period) % period, ((j % period) + period) % period, seed); };
  // Smoothstep weights flatten at cell borders, which softens the grid that linear blending would
  // show.
  const float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
  const float a = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * sx;
  const float b = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * sx;
  return a + (b - a) * sy;
}

// Two octaves plus fine grain, 0..1.
float Grain(int x, int y, int seed) {
  const float u = static_cast<float>(x) / kTile, v = static_cast<float>(y) / kTile;
  // The weights add up to 1, keeping the sum in 0..1. Cells are 16 and 4 texels wide; each period
  // equals its number of cells across the tile, or the edges would not meet.
  return 0.5f * Noise(u * 8, v * 8, 8, seed) + 0.3f * Noise(u * 32, v * 32, 32, seed + 1) + 0.2f * Hash(x, y, seed + 2);
}

template <class F>
Texels Fill(F colour) {
  Texels t{kTile, kTile, std::vector<uint8_t>(kTile * kTile * 4)};
  for (int y = 0; y < kTile; ++y)
    for (int x = 0; x < kTile; ++x) {
      const Vec4 c = colour(x, y);
      uint8_t* p = &t.rgba[static_cast<size_t>((y * kTile + x) * 4)];
      for (int k = 0; k < 4; ++k) {
        const float v = k == 0 ? c.x : k == 1 ? c.y : k == 2 ? c.z : c.w;
        // Clamping comes first because a value outside 0..255 would wrap in the cast to a byte.
        p[k] = static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
      }
    }
  return t;
}

}  // namespace

Texels Looks::Road(int mode) {
  return Fill([mode](int x, int y) {
    const float g = Grain(x, y, 11);
    if (mode == 0) {
      // Snow driven to grey slush, darker than the snow beside the road, with ruts where
      // the wheels go down to the wet tarmac.
      const float u = static_cast<float>(x) / kTile;
      float rut = 0;
      // Each rut fades linearly to nothing 0.06 from its centre: u = 0.23 lies 0.03 from 0.2 and
      // gives 0.5.
      for (float c : {0.2f, 0.45f, 0.7f, 0.95f}) rut = std::max(rut, 1 - std::fabs(u - c) / 0.06f);
      const float w = 0.56f - 0.1f * g - 0.24f * std::max(rut, 0.0f) * (0.6f + 0.4f * g);
      return Vec4{w * 0.95f, w * 0.97f, w, 1};
    }
    if (mode == 1) {
      // Wet asphalt at night: dark, a little blue, with glints.
      const float glint = Hash(x, y, 5) > 0.985f ? 0.25f : 0;
      const float v = 0.2f + 0.07f * g + glint;
      return Vec4{v * 0.9f, v * 0.95f, v * 1.1f, 1};
    }
    const float v = 0.36f + 0.09f * g;
    return Vec4{v, v, v * 1.04f, 1};
  });
}

Texels Looks::Ground(int mode) {
  return Fill([mode](int x, int y) {
    const float g = Grain(x, y, 23);
    const float patches = Noise(static_cast<float>(x) / kTile * 4, static_cast<float>(y) / kTile * 4, 4, 29);
    if (mode == 0) {
      const float w = 0.88f + 0.1f * g;
      return Vec4{w * 0.97f, w * 0.98f, w, 1};
    }
    // Night reuses the daytime grass at 55% brightness.
    const float k = mode == 1 ? 0.55f : 1.0f;
    return Vec4{(0.30f + 0.12f * patches + 0.08f * g) * k, (0.52f + 0.1f * patches + 0.1f * g) * k,
                (0.24f + 0.06f * g) * k, 1};
  });
}

Texels Looks::Palette(int mode) {
  Texels t{Palette::kSize, Palette::kSize, Palette::Texels()};
  if (mode != 0) return t;
  // Snow lies on the grass, the leaves and the pavements; walls and cars stay themselves.
  for (Paint p : {Paint::Grass, Paint::GrassDark, Paint::Leaf, Paint::LeafDark, Paint::Pine, Paint::Pavement,
                  Paint::Sand, Paint::RoofRed, Paint::RoofDark, Paint::RoofGreen, Paint::Reed, Paint::Gravel}) {
    const Vec2 uv = Palette::Uv(p);
    // The uv points at the cell's middle, so the loops below recolour the 4 by 4 texels round the
    // spot where models sample.
    const int cx = static_cast<int>(uv.x * Palette::kSize), cy = static_cast<int>(uv.y * Palette::kSize);
    const float frost = p == Paint::Pine || p == Paint::LeafDark ? 0.55f : 0.85f;
    for (int y = cy - 2; y < cy + 2; ++y)
      for (int x = cx - 2; x < cx + 2; ++x) {
        uint8_t* q = &t.rgba[static_cast<size_t>((y * Palette::kSize + x) * 4)];
        // Blends towards a near-white 245 and leaves alpha alone: at 0.85 a channel of 92 becomes
        // 222, at 0.55 a channel of 36 becomes 151.
        for (int k = 0; k < 3; ++k)
          q[k] = static_cast<uint8_t>(std::lround(q[k] * (1 - frost) + 245 * frost));
      }
  }
  return t;
}

Texels Looks::Pool(int mode) {
  return Fill([mode](int x, int y) {
    const float dx = (static_cast<float>(x) + 0.5f) / kTile * 2 - 1, dy = (static_cast<float>(y) + 0.5f) / kTile * 2 - 1;
    // Near 1 at the centre, 0 at the rim and in the corners. It is squared below, so halfway out
    // the night alpha is 0.25 * 0.75, about 0.19.
    const float fall = std::clamp(1 - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
    return Vec4{1, 0.72f, 0.38f, mode == 1 ? fall * fall * 0.75f : 0};
  });
}

Texels Looks::Glow(int mode) {
  Texels t{Palette::kSize, Palette::kSize, Palette::Texels()};
  if (mode == 1) return t;
  // Steps by whole texels so that alpha is skipped; the cast truncates, so 255 becomes 76.
  for (size_t i = 0; i < t.rgba.size(); i += 4)
    for (size_t k = 0; k < 3; ++k) t.rgba[i + k] = static_cast<uint8_t>(t.rgba[i + k] * 0.3f);
  return t;
}

SkyMaterial Looks::Sky(int mode) {
  SkyMaterial sky;
  if (mode == 0) {
    sky.colors = {{0.58f, 0.62f, 0.68f}, {0.84f, 0.86f, 0.89f}, {0.80f, 0.82f, 0.85f}};
    sky.light.color = {0.75f, 0.76f, 0.8f};
    sky.light.ambient = {0.52f, 0.54f, 0.58f};
    sky.light.direction = Normalize(Vec3{-0.3f, -1.0f, 0.45f});
  } else if (mode == 1) {
    sky.colors = {{0.01f, 0.015f, 0.05f}, {0.06f, 0.08f, 0.15f}, {0.03f, 0.035f, 0.05f}};
    sky.light.color = {0.26f, 0.29f, 0.42f};
    sky.light.ambient = {0.16f, 0.17f, 0.25f};
    sky.light.direction = Normalize(Vec3{0.35f, -1.0f, -0.3f});
    sky.lampsLit = true;
  } else {
    // Any other mode sets only the colours; its light and lamps stay as SkyMaterial initialises
    // them.
    sky.colors = {{0.25f, 0.47f, 0.85f}, {0.74f, 0.84f, 0.95f}, {0.45f, 0.5f, 0.42f}};
  }
  return sky;
}

}  // namespace kl::content::kit
