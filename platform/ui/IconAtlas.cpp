/*
 * Draws a set of icons into one RGBA texture in memory, from formulas instead of image files.
 * Small functions build shapes, which are tests of whether a point lies inside, and combine them
 * into named glyphs. The constructor samples each glyph into its own grid cell as white pixels
 * with the coverage as alpha, and records name and cell for Find, which gives texture coordinates,
 * and AlphaAt, which reads pixels back. Three cells without names follow the glyphs: solid white,
 * a disc and a soft shadow. The grid size must be settled before the first cell is written, since
 * each pixel offset depends on it.
 */
#include "platform/ui/IconAtlas.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>

namespace kl::ui {
namespace {

// A glyph is a set of points in a square from (-1,-1) top-left to (1,1) bottom-right.
using Shape = std::function<bool(float, float)>;

constexpr float kPi = 3.14159265f;

Shape Disc(float cx, float cy, float r) {
  return [=](float x, float y) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r; };
}
// An r0 of 0 gives a full disc, which the dot in the cash glyph uses.
Shape Ring(float cx, float cy, float r0, float r1) {
  return [=](float x, float y) {
    const float d = (x - cx) * (x - cx) + (y - cy) * (y - cy);
    return d >= r0 * r0 && d <= r1 * r1;
  };
}
Shape Box(float x0, float y0, float x1, float y1) {
  return [=](float x, float y) { return x >= x0 && x <= x1 && y >= y0 && y <= y1; };
}
Shape RoundBox(float x0, float y0, float x1, float y1, float r) {
  return [=](float x, float y) {
    // qx and qy tell how far the point lies outside the box shrunk by r; both are above 0 only in
    // a corner, where the distance must stay within r. For a box from -1 to 1 with r 0.2, the
    // point (0.95, 0.95) gives 0.15 twice, and 0.045 exceeds 0.04, so it is cut off. r must not
    // exceed half the shorter side.
    const float qx = std::max({x0 + r - x, 0.0f, x - (x1 - r)});
    const float qy = std::max({y0 + r - y, 0.0f, y - (y1 - r)});
    return x >= x0 && x <= x1 && y >= y0 && y <= y1 && qx * qx + qy * qy <= r * r;
  };
}
// A stroke of thickness 2t along the segment a-b, with round ends.
Shape Stroke(float ax, float ay, float bx, float by, float t) {
  return [=](float x, float y) {
    const float vx = bx - ax, vy = by - ay;
    const float len2 = vx * vx + vy * vy;
    // The nearest point of the segment, as a share of its length: 0 at a, 1 at b. The clamp below
    // is what makes the ends round, and a segment of no length becomes a disc instead of a
    // division by zero.
    float s = len2 > 0 ? ((x - ax) * vx + (y - ay) * vy) / len2 : 0;
    s = std::clamp(s, 0.0f, 1.0f);
    const float dx = x - (ax + vx * s), dy = y - (ay + vy * s);
    return dx * dx + dy * dy <= t * t;
  };
}
// Any simple polygon, by the even-odd rule.
Shape Poly(std::vector<std::pair<float, float>> p) {
  return [p = std::move(p)](float x, float y) {
    bool inside = false;
    // j trails i by one and starts at the last corner, which closes the outline without repeating
    // the first point. The corners may run either way round.
    for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) {
      const auto [xi, yi] = p[i];
      const auto [xj, yj] = p[j];
      // Counts the edges crossed by a ray going right from the point; an odd number means inside.
      // The first test also rules out level edges, so yj - yi is not 0 in the division.
      if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) inside = !inside;
    }
    return inside;
  };
}
// Stops at the first part that holds the point; an empty list holds none.
Shape Any(std::vector<Shape> parts) {
  return [parts = std::move(parts)](float x, float y) {
    for (const Shape& s : parts)
      if (s(x, y)) return true;
    return false;
  };
}
Shape Minus(Shape a, Shape b) {
  return [a = std::move(a), b = std::move(b)](float x, float y) { return a(x, y) && !b(x, y); };
}
Shape Within(Shape a, Shape b) {
  return [a = std::move(a), b = std::move(b)](float x, float y) { return a(x, y) && b(x, y); };
}

Shape Star() {
  std::vector<std::pair<float, float>> p;
  for (int i = 0; i < 10; ++i) {
    // Ten corners, 36 degrees apart, alternate between tip and notch, starting straight up because
    // y grows downwards. The shift of 0.06 evens out the margins: the top tip comes to -0.89 and
    // the lowest tips to about 0.83.
    const float r = i % 2 == 0 ? 0.95f : 0.4f;
    const float a = -kPi / 2 + static_cast<float>(i) * kPi / 5;
    p.emplace_back(r * std::cos(a), r * std::sin(a) + 0.06f);
  }
  return Poly(std::move(p));
}

Shape Gear() {
  auto teeth = [](float x, float y) {
    for (int i = 0; i < 8; ++i) {
      const float a = static_cast<float>(i) * kPi / 4;
      // Turns the point into the tooth's own axes instead of turning the tooth: lx runs outwards,
      // ly across it. Teeth start at 0.5, inside the disc of 0.72, so no gap shows between them.
      const float lx = x * std::cos(a) + y * std::sin(a), ly = -x * std::sin(a) + y * std::cos(a);
      if (std::abs(ly) < 0.17f && lx > 0.5f && lx < 0.95f) return true;
    }
    return false;
  };
  return Minus(Any({Disc(0, 0, 0.72f), teeth}), Disc(0, 0, 0.3f));
}

Shape Speaker() {
  // The cone starts at -0.5, left of the box's edge at -0.45, so the two parts join without a
  // seam.
  return Any({Box(-0.85f, -0.28f, -0.45f, 0.28f), Poly({{-0.5f, -0.28f}, {0.0f, -0.7f}, {0.0f, 0.7f}, {-0.5f, 0.28f}})});
}

Shape Heart() {
  // The triangle reaches into both discs, so the three parts read as one outline.
  return Any({Disc(-0.42f, -0.28f, 0.46f), Disc(0.42f, -0.28f, 0.46f),
              Poly({{-0.86f, -0.12f}, {0.86f, -0.12f}, {0.0f, 0.86f}})});
}

Shape Drop(float cx, float cy, float r, bool tipUp) {
  const float s = tipUp ? -1.0f : 1.0f;
  return Any({Disc(cx, cy, r), Poly({{cx - r * 0.94f, cy - s * r * 0.35f}, {cx + r * 0.94f, cy - s * r * 0.35f},
                                     {cx, cy - s * r * 2.1f}})});
}

// A circular arrow turning clockwise from the top: restart.
Shape Restart() {
  auto arc = [](float x, float y) {
    const float a = std::atan2(y, x);  // -pi..pi, 0 to the right, pi/2 down
    // Leaves out the angles from about -2.64 to -1.37, the upper left of the ring, and the
    // arrowhead sits in that gap.
    return !(a < -kPi / 2 + 0.2f && a > -kPi + 0.5f);
  };
  return Any({Within(Ring(0, 0, 0.5f, 0.75f), arc), Poly({{-0.2f, -0.95f}, {-0.2f, -0.3f}, {-0.75f, -0.62f}})});
}

// The order here fixes the cell of each icon, so inserting one moves those after it, and the three
// special cells too. Names should be unique: a lookup stops at the first match.
std::vector<std::pair<std::string, Shape>> Glyphs() {
  std::vector<std::pair<std::string, Shape>> g;
  g.emplace_back("star", Star());
  // Dividing the point by 0.62 shrinks the star that is cut out. Its centre lands at 0.035 + 0.62
  // * 0.06 = 0.072, close to the outer star's 0.06, so the rim stays nearly even.
  g.emplace_back("star-empty", Minus(Star(), [](float x, float y) { return Star()(x / 0.62f, (y - 0.035f) / 0.62f); }));
  // The keyhole is cut from the body alone. The shackle is the upper part of a ring, and the two
  // small boxes, as wide as the ring is thick, carry its ends down into the body.
  g.emplace_back("lock", Any({Minus(RoundBox(-0.62f, -0.1f, 0.62f, 0.88f, 0.14f),
                                    Any({Disc(0, 0.3f, 0.14f), Box(-0.06f, 0.3f, 0.06f, 0.6f)})),
                              Within(Ring(0, -0.18f, 0.26f, 0.44f), Box(-1, -1, 1, -0.1f)),
                              Box(-0.44f, -0.2f, -0.26f, -0.08f), Box(0.26f, -0.2f, 0.44f, -0.08f)}));
  g.emplace_back("coin", Any({Ring(0, 0, 0.68f, 0.92f), Disc(0, 0, 0.56f)}));
  // Everything in the second argument is cut out, so the frame line, the ring and the dot are
  // transparent.
  g.emplace_back("cash", Minus(RoundBox(-0.95f, -0.55f, 0.95f, 0.55f, 0.1f),
                               Any({Ring(0, 0, 0.2f, 0.34f), Ring(0, 0, 0.0f, 0.08f),
                                    Minus(RoundBox(-0.8f, -0.4f, 0.8f, 0.4f, 0.06f), RoundBox(-0.72f, -0.32f, 0.72f, 0.32f, 0.04f))})));
  g.emplace_back("gold", Any({Poly({{-0.95f, 0.75f}, {0.95f, 0.75f}, {0.7f, 0.15f}, {-0.7f, 0.15f}}),
                              Poly({{-0.5f, 0.05f}, {0.5f, 0.05f}, {0.3f, -0.55f}, {-0.3f, -0.55f}})}));
  g.emplace_back("health", Heart());
  g.emplace_back("fuel", Any({Minus(RoundBox(-0.7f, -0.55f, 0.25f, 0.9f, 0.1f), RoundBox(-0.55f, -0.4f, 0.1f, 0.05f, 0.05f)),
                              Stroke(0.25f, -0.1f, 0.62f, 0.05f, 0.08f), Stroke(0.62f, 0.05f, 0.62f, 0.55f, 0.08f),
                              Stroke(0.62f, 0.55f, 0.8f, 0.55f, 0.08f), Stroke(0.5f, -0.75f, 0.8f, -0.45f, 0.08f),
                              Stroke(0.8f, -0.45f, 0.8f, 0.55f, 0.08f)}));
  g.emplace_back("gear", Gear());
  // Each box keeps only the right part of its ring, which leaves two arcs beside the speaker.
  g.emplace_back("sound-on", Any({Speaker(), Within(Ring(0.05f, 0, 0.3f, 0.45f), Box(0.12f, -1, 1, 1)),
                                  Within(Ring(0.05f, 0, 0.6f, 0.75f), Box(0.2f, -1, 1, 1))}));
  g.emplace_back("sound-off", Any({Speaker(), Stroke(0.3f, -0.35f, 0.9f, 0.35f, 0.1f), Stroke(0.3f, 0.35f, 0.9f, -0.35f, 0.1f)}));
  g.emplace_back("back", Any({Poly({{-0.9f, 0}, {-0.2f, -0.65f}, {-0.2f, 0.65f}}), Box(-0.3f, -0.2f, 0.85f, 0.2f)}));
  g.emplace_back("pause", Any({RoundBox(-0.6f, -0.75f, -0.15f, 0.75f, 0.08f), RoundBox(0.15f, -0.75f, 0.6f, 0.75f, 0.08f)}));
  g.emplace_back("play", Poly({{-0.55f, -0.8f}, {0.8f, 0}, {-0.55f, 0.8f}}));
  g.emplace_back("camera", Minus(Any({RoundBox(-0.9f, -0.45f, 0.9f, 0.7f, 0.14f), RoundBox(-0.35f, -0.7f, 0.35f, -0.3f, 0.08f)}),
                                 Ring(0, 0.12f, 0.22f, 0.42f)));
  g.emplace_back("arrow-left", Poly({{-0.75f, 0}, {0.45f, -0.85f}, {0.45f, 0.85f}}));
  g.emplace_back("arrow-right", Poly({{0.75f, 0}, {-0.45f, -0.85f}, {-0.45f, 0.85f}}));
  g.emplace_back("arrow-up", Poly({{0, -0.75f}, {0.85f, 0.45f}, {-0.85f, 0.45f}}));
  g.emplace_back("arrow-down", Poly({{0, 0.75f}, {0.85f, -0.45f}, {-0.85f, -0.45f}}));
  // The goal pointer: an arrowhead pointing up, turned towards the goal when drawn.
  g.emplace_back("pointer", Poly({{0, -0.95f}, {0.75f, 0.8f}, {0, 0.4f}, {-0.75f, 0.8f}}));
  // The rings cut a gap of 0.08 around the wheels. They start at the radius of the wheel discs, so
  // the wheels stay whole and stand apart from the body.
  g.emplace_back("car", Minus(Any({RoundBox(-0.95f, -0.05f, 0.95f, 0.45f, 0.12f),
                                   Poly({{-0.55f, -0.05f}, {-0.3f, -0.5f}, {0.35f, -0.5f}, {0.62f, -0.05f}}),
                                   Disc(-0.55f, 0.5f, 0.26f), Disc(0.55f, 0.5f, 0.26f)}),
                              Any({Ring(-0.55f, 0.5f, 0.26f, 0.34f), Ring(0.55f, 0.5f, 0.26f, 0.34f),
                                   Poly({{-0.4f, -0.1f}, {-0.24f, -0.4f}, {0.0f, -0.4f}, {0.0f, -0.1f}}),
                                   Poly({{0.08f, -0.1f}, {0.08f, -0.4f}, {0.3f, -0.4f}, {0.47f, -0.1f}})})));
  g.emplace_back("brake", Minus(RoundBox(-0.85f, -0.45f, 0.85f, 0.45f, 0.2f),
                                Any({Box(-0.6f, -0.22f, 0.6f, -0.12f), Box(-0.6f, 0.12f, 0.6f, 0.22f)})));
  g.emplace_back("gas", Minus(RoundBox(-0.42f, -0.9f, 0.42f, 0.9f, 0.2f),
                              Any({Box(-0.22f, -0.6f, -0.1f, 0.6f), Box(0.1f, -0.6f, 0.22f, 0.6f)})));
  g.emplace_back("wheel", Any({Ring(0, 0, 0.74f, 0.95f), Disc(0, 0.05f, 0.24f), Stroke(-0.8f, -0.05f, 0.8f, -0.05f, 0.11f),
                               Stroke(0, 0.05f, 0, 0.85f, 0.11f)}));
  g.emplace_back("check", Any({Stroke(-0.7f, 0.05f, -0.2f, 0.55f, 0.15f), Stroke(-0.2f, 0.55f, 0.75f, -0.5f, 0.15f)}));
  g.emplace_back("close", Any({Stroke(-0.6f, -0.6f, 0.6f, 0.6f, 0.15f), Stroke(-0.6f, 0.6f, 0.6f, -0.6f, 0.15f)}));
  g.emplace_back("walk", Any({Disc(0.1f, -0.72f, 0.2f), Stroke(0.05f, -0.42f, -0.08f, 0.2f, 0.14f),
                              Stroke(-0.08f, 0.2f, -0.45f, 0.85f, 0.12f), Stroke(-0.08f, 0.2f, 0.35f, 0.85f, 0.12f),
                              Stroke(0.0f, -0.3f, -0.45f, 0.05f, 0.1f), Stroke(0.0f, -0.3f, 0.45f, 0.0f, 0.1f)}));
  g.emplace_back("flag", Any({Stroke(-0.6f, -0.85f, -0.6f, 0.9f, 0.09f),
                              Poly({{-0.55f, -0.85f}, {0.85f, -0.55f}, {-0.55f, -0.15f}})}));
  g.emplace_back("finish", Any({Stroke(-0.75f, -0.85f, -0.75f, 0.9f, 0.08f), [](float x, float y) {
                                  if (x < -0.68f || x > 0.85f || y < -0.85f || y > 0.05f) return false;
                                  // Squares of 0.3 are counted from the cloth's top left corner
                                  // and filled where column plus row is even. The point (0, -0.5)
                                  // is in column 2, row 1, so it stays empty. The thin frame added
                                  // last closes the outline around empty squares.
                                  const int cx = static_cast<int>(std::floor((x + 0.68f) / 0.3f));
                                  const int cy = static_cast<int>(std::floor((y + 0.85f) / 0.3f));
                                  return (cx + cy) % 2 == 0;
                                }, Minus(Box(-0.68f, -0.85f, 0.85f, 0.05f), Box(-0.62f, -0.79f, 0.79f, -0.01f))}));
  // The bowl is the right part of a ring; the two short boxes join its ends to the stem.
  g.emplace_back("parking", Any({Box(-0.45f, -0.8f, -0.18f, 0.8f), Within(Ring(-0.05f, -0.33f, 0.22f, 0.47f), Box(-0.2f, -1, 1, 1)),
                                 Box(-0.3f, -0.8f, -0.05f, -0.58f), Box(-0.3f, -0.11f, -0.05f, 0.14f)}));
  g.emplace_back("water", Drop(0, 0.3f, 0.55f, true));
  g.emplace_back("fire", Minus(Any({Drop(0, 0.35f, 0.55f, true), Drop(0.42f, 0.5f, 0.3f, true), Drop(-0.42f, 0.5f, 0.3f, true)}),
                               Drop(0, 0.6f, 0.22f, true)));
  g.emplace_back("clock", Any({Ring(0, 0, 0.72f, 0.92f), Stroke(0, 0, 0, -0.5f, 0.09f), Stroke(0, 0, 0.38f, 0.15f, 0.09f)}));
  g.emplace_back("home", Any({Poly({{0, -0.9f}, {0.95f, -0.05f}, {-0.95f, -0.05f}}),
                              Minus(Box(-0.65f, -0.1f, 0.65f, 0.85f), Box(-0.18f, 0.3f, 0.18f, 0.85f))}));
  g.emplace_back("restart", Restart());
  g.emplace_back("next", Any({Poly({{-0.8f, -0.7f}, {0.2f, 0}, {-0.8f, 0.7f}}), Box(0.3f, -0.7f, 0.55f, 0.7f)}));
  // The shoulders are a large disc, of which the box keeps only the part between y 0 and 0.9.
  g.emplace_back("person", Any({Disc(0, -0.45f, 0.33f), Within(Disc(0, 0.75f, 0.7f), Box(-1, 0, 1, 0.9f))}));
  g.emplace_back("link", Any({Minus(RoundBox(-0.85f, -0.55f, 0.35f, 0.85f, 0.12f), RoundBox(-0.68f, -0.38f, 0.18f, 0.68f, 0.05f)),
                              Stroke(-0.1f, 0.1f, 0.8f, -0.8f, 0.1f), Poly({{0.9f, -0.9f}, {0.9f, -0.35f}, {0.35f, -0.9f}})}));
  g.emplace_back("exit", Any({Minus(Box(-0.85f, -0.85f, 0.25f, 0.85f), Box(-0.7f, -0.7f, 0.1f, 0.7f)),
                              Stroke(-0.3f, 0, 0.6f, 0, 0.1f), Poly({{0.95f, 0}, {0.5f, -0.4f}, {0.5f, 0.4f}})}));
  return g;
}

}  // namespace

const IconAtlas& IconAtlas::Shared() {
  // Built on the first call and kept until the program ends; C++ guarantees that this happens
  // once, even if several threads ask together.
  static const IconAtlas atlas;
  return atlas;
}

IconAtlas::IconAtlas() {
  const auto glyphs = Glyphs();
  // The 3 must match the blocks after the glyph loop, each of which takes one cell.
  const int cells = static_cast<int>(glyphs.size()) + 3;  // + white, disc, shadow
  columns_ = 8;
  // Rounds up: 39 glyphs and 3 extra cells make 42, and (42 + 7) / 8 gives 6 rows, with 6 cells
  // left over.
  const int rows = (cells + columns_ - 1) / columns_;
  width_ = columns_ * kCell;
  height_ = rows * kCell;
  // Starts fully transparent, which is what the padding and the spare cells remain.
  pixels_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4, 0);

  // The padding on each side keeps a smoothed sample at an icon's edge from picking up its
  // neighbour.
  const int inner = kCell - 2 * kPad;
  constexpr int kSamples = 4;  // per side: 16 samples a pixel smooth the edges
  auto rasterise = [&](const Shape& shape) {
    std::vector<float> coverage(static_cast<size_t>(inner * inner));
    for (int py = 0; py < inner; ++py)
      for (int px = 0; px < inner; ++px) {
        int hits = 0;
        for (int sy = 0; sy < kSamples; ++sy)
          for (int sx = 0; sx < kSamples; ++sx) {
            // Maps the middle of each subsample to the glyph square. With an inner size of 50, the
            // first would lie at 0.125 / 50 * 2 - 1 = -0.995. Samples stay between -1 and 1, so
            // whatever a shape has beyond that is cut off.
            const float x = (static_cast<float>(px) + (static_cast<float>(sx) + 0.5f) / kSamples) / inner * 2 - 1;
            const float y = (static_cast<float>(py) + (static_cast<float>(sy) + 0.5f) / kSamples) / inner * 2 - 1;
            if (shape(x, y)) ++hits;
          }
        // The share of samples inside: 8 hits of 16 give 0.5.
        coverage[static_cast<size_t>(py * inner + px)] = static_cast<float>(hits) / (kSamples * kSamples);
      }
    return coverage;
  };

  int index = 0;
  for (const auto& [name, shape] : glyphs) {
    // Cells fill row by row: with 8 columns, index 10 is column 2, row 1.
    const int column = index % columns_, row = index / columns_;
    Put(column, row, rasterise(shape));
    entries_.push_back({name, column, row});
    names_.push_back(name);
    ++index;
  }

  // The white cell is filled to its edges, so a stretched sample never meets padding.
  {
    const int column = index % columns_, row = index / columns_;
    for (int y = 0; y < kCell; ++y)
      for (int x = 0; x < kCell; ++x) {
        // Four bytes a pixel, rows as wide as the whole texture and not the cell.
        uint8_t* p = &pixels_[(static_cast<size_t>(row * kCell + y) * static_cast<size_t>(width_) +
                               static_cast<size_t>(column * kCell + x)) * 4];
        p[0] = p[1] = p[2] = p[3] = 255;
      }
    white_ = CellOf(column, row);
    // Sample its middle only, away from every neighbour.
    white_ = {white_.u + white_.w * 0.25f, white_.v + white_.h * 0.25f, white_.w * 0.5f, white_.h * 0.5f};
    ++index;
  }
  {
    const int column = index % columns_, row = index / columns_;
    Put(column, row, rasterise(Disc(0, 0, 1)));
    disc_ = CellOf(column, row);
    ++index;
  }
  {
    const int column = index % columns_, row = index / columns_;
    std::vector<float> soft(static_cast<size_t>(inner * inner));
    for (int py = 0; py < inner; ++py)
      for (int px = 0; px < inner; ++px) {
        const float x = (static_cast<float>(px) + 0.5f) / inner * 2 - 1;
        const float y = (static_cast<float>(py) + 0.5f) / inner * 2 - 1;
        // Falls from 1 in the middle to 0 at distance 1; the corners lie further out and are
        // clamped to 0.
        const float t = std::clamp(1 - std::sqrt(x * x + y * y), 0.0f, 1.0f);
        // Half way out t is 0.5 and gives 0.5; at three quarters 0.25 gives only 0.156, so the rim
        // fades without a visible edge.
        soft[static_cast<size_t>(py * inner + px)] = t * t * (3 - 2 * t);  // smoothstep falloff
      }
    Put(column, row, soft);
    shadow_ = CellOf(column, row);
  }
}

// Expects inner * inner values from 0 to 1, row by row; larger ones would not fit the byte. The
// colour is white even where alpha is 0, so blending between pixels does not darken the edges. A
// coverage of 0.5 is stored as 128.
void IconAtlas::Put(int column, int row, const std::vector<float>& coverage) {
  const int inner = kCell - 2 * kPad;
  for (int y = 0; y < inner; ++y)
    for (int x = 0; x < inner; ++x) {
      const size_t at = (static_cast<size_t>(row * kCell + kPad + y) * static_cast<size_t>(width_) +
                         static_cast<size_t>(column * kCell + kPad + x)) * 4;
      pixels_[at] = pixels_[at + 1] = pixels_[at + 2] = 255;
      pixels_[at + 3] = static_cast<uint8_t>(std::lround(coverage[static_cast<size_t>(y * inner + x)] * 255));
    }
}

// Gives the part inside the padding as fractions of the texture, so it holds only once width_ and
// height_ are set.
AtlasCell IconAtlas::CellOf(int column, int row) const {
  const float w = static_cast<float>(width_), h = static_cast<float>(height_);
  return {static_cast<float>(column * kCell + kPad) / w, static_cast<float>(row * kCell + kPad) / h,
          static_cast<float>(kCell - 2 * kPad) / w, static_cast<float>(kCell - 2 * kPad) / h};
}

// Compares whole names, case included. The white, disc and shadow cells have no entry and are not
// found here.
std::optional<AtlasCell> IconAtlas::Find(std::string_view icon) const {
  for (const Entry& e : entries_)
    if (e.name == icon) return CellOf(e.column, e.row);
  return std::nullopt;
}

uint8_t IconAtlas::AlphaAt(std::string_view icon, int x, int y) const {
  for (const Entry& e : entries_)
    if (e.name == icon) {
      const int inner = kCell - 2 * kPad;
      // x and y count from the corner of the drawn area, not of the cell. Outside it the answer is
      // 0, as for an unknown name, so 0 alone does not tell whether the icon exists.
      if (x < 0 || y < 0 || x >= inner || y >= inner) return 0;
      return pixels_[(static_cast<size_t>(e.row * kCell + kPad + y) * static_cast<size_t>(width_) +
                      static_cast<size_t>(e.column * kCell + kPad + x)) * 4 + 3];
    }
  return 0;
}

}  // namespace kl::ui
