/*
 * Builds the level's buildings, trees, street furniture, markers and water as new Model values
 * from boxes, roofs, cylinders and flat quads, with measures in metres and no state kept between
 * calls. Building chooses a builder by kind, and the builders ask BuildingSize for the block they
 * dress, so size and mesh stay in step. A variant picks colours and sizes by remainder, so the
 * same number gives the same model. Many details are sunk into or raised off their neighbours by a
 * few centimetres, because faces in one plane would flicker.
 */
#include "content/kit/Models.h"

#include <algorithm>
#include <cmath>

namespace kl::content::kit {
namespace {

constexpr Paint kWalls[] = {Paint::WallCream, Paint::WallBrick, Paint::WallBlue, Paint::WallWhite, Paint::WallOchre,
                            Paint::WallGrey};
constexpr Paint kRoofs[] = {Paint::RoofRed, Paint::RoofDark, Paint::RoofGreen};
constexpr Paint kCars[] = {Paint::CarRed, Paint::CarBlue, Paint::CarWhite, Paint::CarGreen, Paint::CarYellow,
                           Paint::CarGrey};

template <size_t N>
Paint Pick(const Paint (&list)[N], int variant) {
  // Wraps round the list, so large and negative variants work: -7 with six walls picks entry 1.
  return list[static_cast<size_t>(std::abs(variant)) % N];
}

// Windows on the front (+Z) and back faces of a block `size` high with `floors` storeys.
void Windows(Model& m, Vec3 size, int floors, float spacing, Paint glass, bool shopFront) {
  const float storey = size.y / static_cast<float>(floors);
  // Whole windows that fit, at least one: 8 m at 3.2 m gives 2, placed at -2 and 2.
  const int across = std::max(1, static_cast<int>(size.x / spacing));
  for (int f = shopFront ? 1 : 0; f < floors; ++f)
    for (int i = 0; i < across; ++i) {
      const float x = -size.x * 0.5f + (static_cast<float>(i) + 0.5f) * size.x / static_cast<float>(across);
      const float y = (static_cast<float>(f) + 0.55f) * storey;
      // A pane is 8 cm deep and centred 3 cm outside the wall, so it stands out 7 cm and its back
      // is hidden 1 cm inside.
      for (float side : {1.0f, -1.0f})
        m.Box({x, y, side * (size.z * 0.5f + 0.03f)}, {spacing * 0.45f, storey * 0.45f, 0.08f}, glass);
    }
}

Model House(int variant, bool burnt) {
  Model m;
  const Vec3 s = Models::BuildingSize("house", variant);
  const Paint wall = burnt ? Paint::Charred : Pick(kWalls, variant);
  m.Box({0, s.y * 0.5f, 0}, {s.x, s.y, s.z}, wall);
  // Gable's ridge runs along its own Z; the quarter turn lays it along the house's X, so depth is
  // passed as width. Variant 2, 10 m wide and 8 m deep, gets a roof 10.6 m long and 8.6 m across.
  m.Gable({0, s.y, 0}, {s.z + 0.6f, 2.6f, s.x + 0.6f}, burnt ? Paint::Black : Pick(kRoofs, variant), 90);
  m.Box({0, 1.1f, s.z * 0.5f + 0.04f}, {1.1f, 2.1f, 0.1f}, burnt ? Paint::Ember : Paint::Door);
  Windows(m, s, 2, 3.2f, burnt ? Paint::Ember : Paint::Window, false);
  // Starts 1 m above the eaves, inside the roof, which hides its open underside, and ends level
  // with the 2.6 m ridge.
  m.Box({s.x * 0.3f, s.y + 1.8f, -0.8f}, {0.7f, 1.6f, 0.7f}, Paint::WallBrick);  // chimney
  return m;
}

Model Terrace(int variant) {
  Model m;
  const Vec3 s = Models::BuildingSize("terrace", variant);
  for (int i = 0; i < 3; ++i) {
    const float x = (static_cast<float>(i) - 1) * s.x / 3;
    const Paint wall = Pick(kWalls, variant + i);
    m.Box({x, s.y * 0.5f, 0}, {s.x / 3, s.y, s.z}, wall);
    m.Box({x, 1.1f, s.z * 0.5f + 0.04f}, {1.0f, 2.1f, 0.1f}, Paint::Door);
  }
  m.Gable({0, s.y, 0}, {s.z + 0.4f, 2.2f, s.x}, Pick(kRoofs, variant), 90);
  Windows(m, s, 2, 2.6f, Paint::Window, false);
  return m;
}

Model Shop(int variant) {
  Model m;
  const Vec3 s = Models::BuildingSize("shop", variant);
  m.Box({0, s.y * 0.5f, 0}, s, Pick(kWalls, variant + 2));
  m.Box({0, 1.5f, s.z * 0.5f + 0.04f}, {s.x * 0.85f, 2.2f, 0.1f}, Paint::Glass);   // shop window
  m.Box({0, 3.0f, s.z * 0.5f + 0.8f}, {s.x * 0.9f, 0.15f, 1.6f}, Pick(kCars, variant));  // awning
  m.Box({0, s.y + 0.3f, 0}, {s.x + 0.3f, 0.6f, s.z + 0.3f}, Paint::Concrete);      // parapet
  // The blank ground storey makes room for the shop window, whose top at 2.6 m is just under the
  // 2.67 m storey of the lowest shop.
  Windows(m, s, 3, 3.0f, Paint::Window, true);
  return m;
}

Model Office(int variant, bool tall) {
  Model m;
  const Vec3 s = Models::BuildingSize(tall ? "tower" : "office", variant);
  // Rounded down, then the height is shared out again below: 14 m gives 4 storeys of 3.5 m.
  const int floors = static_cast<int>(s.y / 3.4f);
  m.Box({0, s.y * 0.5f, 0}, s, tall ? Paint::WallGrey : Pick(kWalls, variant + 3));
  // Bands of glass round every storey read as an office from far away.
  for (int f = 0; f < floors; ++f) {
    const float y = (static_cast<float>(f) + 0.55f) * s.y / static_cast<float>(floors);
    m.Box({0, y, 0}, {s.x + 0.12f, 1.4f, s.z + 0.12f}, (f + variant) % 5 == 0 ? Paint::WindowLit : Paint::Glass);
  }
  m.Box({0, s.y + 1.0f, 0}, {s.x * 0.4f, 2.0f, s.z * 0.4f}, Paint::Metal);  // plant room
  return m;
}

Model Warehouse(int variant, bool factory) {
  Model m;
  const Vec3 s = Models::BuildingSize(factory ? "factory" : "warehouse", variant);
  const Paint wall = factory ? Paint::WallBrick : (variant % 2 ? Paint::Steel : Paint::WallGrey);
  m.Box({0, s.y * 0.5f, 0}, s, wall);
  m.Gable({0, s.y, 0}, {s.x + 0.4f, 2.5f, s.z + 0.4f}, Paint::Metal);
  for (int i = 0; i < 2; ++i)
    m.Box({(static_cast<float>(i) - 0.5f) * s.x * 0.5f, 2.5f, s.z * 0.5f + 0.05f}, {4.5f, 5.0f, 0.1f}, Paint::Concrete);
  m.Box({0, s.y * 0.8f, s.z * 0.5f + 0.05f}, {s.x * 0.8f, 0.8f, 0.1f}, Paint::Yellow);  // stripe
  if (factory) {
    m.Cylinder({s.x * 0.3f, s.y, -s.z * 0.2f}, 1.2f, 0.9f, 14, 10, Paint::WallBrick);
    // The 14 repeats the stack's height above, so change both together; the rim is 5 cm wider than
    // the stack's top and covers it.
    m.Cylinder({s.x * 0.3f, s.y + 14, -s.z * 0.2f}, 0.95f, 0.95f, 0.8f, 10, Paint::Black);
  }
  return m;
}

Model FireStation() {
  Model m;
  const Vec3 s = Models::BuildingSize("fire station", 0);
  m.Box({0, s.y * 0.5f, 0}, s, Paint::WallBrick);
  for (int i = 0; i < 3; ++i)
    m.Box({(static_cast<float>(i) - 1) * 5.5f, 2.4f, s.z * 0.5f + 0.05f}, {4.4f, 4.6f, 0.1f}, Paint::FireRed);
  m.Box({0, s.y - 1.0f, s.z * 0.5f + 0.06f}, {s.x * 0.7f, 1.0f, 0.1f}, Paint::White);  // name board
  m.Box({0, s.y + 0.3f, 0}, {s.x + 0.3f, 0.6f, s.z + 0.3f}, Paint::Concrete);
  // The drill tower beside it.
  m.Box({s.x * 0.5f + 2.5f, 7.0f, -s.z * 0.2f}, {4.0f, 14.0f, 4.0f}, Paint::WallBrick);
  // The tower covers x from 9.5 to 13.5, outside the 18 m width that BuildingSize gives for the
  // station.
  m.Box({s.x * 0.5f + 2.5f, 14.3f, -s.z * 0.2f}, {4.6f, 0.6f, 4.6f}, Paint::FireRed);
  Windows(m, {s.x, s.y, s.z}, 2, 3.0f, Paint::Window, true);
  return m;
}

}  // namespace

// Gives the main block alone: eaves, awnings and roofs reach beyond it. Sizes repeat every three
// variants, so an office is 14, 18 or 22 m high.
Vec3 Models::BuildingSize(std::string_view kind, int variant) {
  const float v = static_cast<float>(std::abs(variant) % 3);
  if (kind == "house" || kind == "burnt house") return {8 + v, 5.5f, 8};
  if (kind == "terrace") return {15, 6.5f + v * 0.5f, 9};
  if (kind == "shop") return {10 + v * 2, 8 + v * 2, 10};
  if (kind == "office") return {14, 14 + v * 4, 12};
  if (kind == "tower") return {14, 28 + v * 8, 14};
  if (kind == "warehouse") return {22 + v * 4, 9, 18};
  if (kind == "factory") return {24, 11, 20};
  if (kind == "fire station") return {18, 7.5f, 12};
  return {8, 6, 8};
}

// Kinds are matched by exact text, so a new one needs a branch here and one in BuildingSize under
// the same name.
Model Models::Building(std::string_view kind, int variant) {
  if (kind == "house") return House(variant, false);
  if (kind == "burnt house") return House(variant, true);
  if (kind == "terrace") return Terrace(variant);
  if (kind == "shop") return Shop(variant);
  if (kind == "office") return Office(variant, false);
  if (kind == "tower") return Office(variant, true);
  if (kind == "warehouse") return Warehouse(variant, false);
  if (kind == "factory") return Warehouse(variant, true);
  if (kind == "fire station") return FireStation();
  return House(variant, false);
}

Model Models::Tree(int variant) {
  Model m;
  const float k = 0.85f + 0.15f * static_cast<float>(std::abs(variant) % 3);
  if (variant % 2 == 0) {
    m.Cylinder({}, 0.25f * k, 0.2f * k, 2.4f * k, 6, Paint::Bark);
    // Variants divisible by 4 get the lighter leaves. The crown's top radius equals the foot of
    // the cone above, so they join without a step.
    m.Cylinder({0, 1.8f * k, 0}, 2.2f * k, 1.4f * k, 2.0f * k, 7, variant % 4 ? Paint::LeafDark : Paint::Leaf);
    m.Cylinder({0, 3.8f * k, 0}, 1.4f * k, 0, 1.6f * k, 7, variant % 4 ? Paint::LeafDark : Paint::Leaf);
  } else {
    m.Cylinder({}, 0.22f * k, 0.18f * k, 1.6f * k, 6, Paint::Bark);
    m.Cylinder({0, 1.2f * k, 0}, 2.0f * k, 0, 3.6f * k, 7, Paint::Pine);
    // Starts below the first cone's tip, at 3.2 against 4.8 before scaling, so the two read as
    // tiers of one tree.
    m.Cylinder({0, 3.2f * k, 0}, 1.5f * k, 0, 3.2f * k, 7, Paint::Pine);
  }
  return m;
}

Model Models::LampPost() {
  Model m;
  m.Cylinder({}, 0.12f, 0.09f, 6.0f, 6, Paint::Steel);
  m.Box({0, 6.0f, 0.8f}, {0.12f, 0.12f, 1.7f}, Paint::Steel);
  // Only the head is on the glowing material, so the lamp can light up while the post stays steel.
  m.Box({0, 5.85f, 1.6f}, {0.45f, 0.22f, 0.7f}, Paint::White, 0, KitMaterial::Glow);
  return m;
}

Model Models::Fence(float length) {
  Model m;
  // Two posts at least, which also keeps the division below from being by zero. A 6 m fence gets 3
  // posts 3 m apart.
  const int posts = std::max(2, static_cast<int>(length / 2.5f) + 1);
  for (int i = 0; i < posts; ++i) {
    const float x = -length * 0.5f + length * static_cast<float>(i) / static_cast<float>(posts - 1);
    m.Box({x, 0.6f, 0}, {0.14f, 1.2f, 0.14f}, Paint::Wood);
  }
  m.Box({0, 0.95f, 0}, {length, 0.12f, 0.06f}, Paint::Wood);
  m.Box({0, 0.5f, 0}, {length, 0.12f, 0.06f}, Paint::Wood);
  return m;
}

Model Models::Hedge(float length) {
  Model m;
  m.Box({0, 0.6f, 0}, {length, 1.2f, 1.0f}, Paint::LeafDark);
  return m;
}

Model Models::Bench() {
  Model m;
  m.Box({0, 0.45f, 0}, {1.8f, 0.08f, 0.5f}, Paint::Wood);
  m.Box({0, 0.8f, -0.22f}, {1.8f, 0.4f, 0.06f}, Paint::Wood);
  for (float x : {-0.8f, 0.8f}) m.Box({x, 0.22f, 0}, {0.08f, 0.44f, 0.45f}, Paint::Steel);
  return m;
}

Model Models::ParkedCar(int variant) {
  Model m;
  const Paint paint = Pick(kCars, variant);
  m.Box({0, 0.65f, 0}, {1.8f, 0.7f, 4.2f}, paint);
  m.Box({0, 1.25f, -0.2f}, {1.6f, 0.55f, 2.2f}, Paint::Glass);
  m.Box({0, 1.54f, -0.2f}, {1.62f, 0.06f, 2.0f}, paint);
  for (float x : {-0.8f, 0.8f})
    for (float z : {-1.35f, 1.35f}) m.Box({x, 0.33f, z}, {0.3f, 0.66f, 0.66f}, Paint::Tyre);
  return m;
}

Model Models::Container(int variant) {
  Model m;
  constexpr Paint kBoxes[] = {Paint::Container1, Paint::Container2, Paint::Container3, Paint::Rust};
  m.Box({0, 1.3f, 0}, {2.45f, 2.6f, 6.1f}, Pick(kBoxes, variant));
  // Ribs stand 2.5 cm out of the sides but stay 10 cm short of the top, so the roof is flat.
  for (int i = -2; i <= 2; ++i) m.Box({0, 1.3f, static_cast<float>(i) * 1.2f}, {2.5f, 2.4f, 0.12f}, Paint::Steel);
  return m;
}

Model Models::Bays(int count) {
  Model m;
  constexpr float kBay = 3.0f, kDepth = 5.5f, kLine = 0.14f, y = 0.02f;
  const float total = kBay * static_cast<float>(count);
  // One line more than bays: 3 bays give lines at -4.5, -1.5, 1.5 and 4.5.
  for (int i = 0; i <= count; ++i) {
    const float x = -total * 0.5f + kBay * static_cast<float>(i);
    m.Flat({x - kLine / 2, -kDepth / 2}, {x + kLine / 2, -kDepth / 2}, {x + kLine / 2, kDepth / 2}, {x - kLine / 2, kDepth / 2},
           y, Paint::Line);
  }
  // Closes the row at -Z; the bays are open towards +Z.
  m.Flat({-total / 2, -kDepth / 2}, {total / 2, -kDepth / 2}, {total / 2, -kDepth / 2 + kLine}, {-total / 2, -kDepth / 2 + kLine},
         y, Paint::Line);
  return m;
}

Model Models::Arch(float width) {
  Model m;
  // Puts the posts' inner faces 25 cm and their feet 15 cm outside the width, so the full width
  // stays clear.
  const float x = width * 0.5f + 0.6f;
  for (float side : {-1.0f, 1.0f}) {
    m.Box({side * x, 2.8f, 0}, {0.7f, 5.6f, 0.7f}, Paint::White);
    m.Box({side * x, 0.4f, 0}, {0.9f, 0.8f, 0.9f}, Paint::Orange);
  }
  m.Box({0, 5.9f, 0}, {width + 2.4f, 0.8f, 0.8f}, Paint::Orange);
  m.Box({0, 5.35f, 0}, {width + 1.0f, 0.25f, 0.3f}, Paint::White, 0, KitMaterial::Glow);
  return m;
}

Model Models::FinishGate(float width) {
  Model m;
  const float x = width * 0.5f + 0.4f;
  for (float side : {-1.0f, 1.0f}) m.Box({side * x, 2.6f, 0}, {0.4f, 5.2f, 0.4f}, Paint::Steel);
  constexpr int kSquares = 10;
  // The squares fill the gap between the posts' inner faces, which is 0.4 m wider than the gate.
  // They're as high as wide, so a wider gate hangs lower: at 9.6 m a square is 1 m and the board's
  // foot is at 3.7 m.
  const float w = (width + 0.4f) / kSquares;
  for (int row = 0; row < 2; ++row)
    for (int i = 0; i < kSquares; ++i)
      m.Box({-x + w * (static_cast<float>(i) + 0.5f) + 0.2f, 4.2f + static_cast<float>(row) * w, 0}, {w, w, 0.1f},
            (i + row) % 2 ? Paint::Black : Paint::White);
  return m;
}

Model Models::ParkingMarker(Vec3 size) {
  Model m;
  const float hx = size.x * 0.5f, hz = size.z * 0.5f, t = 0.3f, y = 0.03f;
  m.Flat({-hx, -hz}, {hx, -hz}, {hx, -hz + t}, {-hx, -hz + t}, y, Paint::Yellow, KitMaterial::Glow);
  m.Flat({-hx, hz - t}, {hx, hz - t}, {hx, hz}, {-hx, hz}, y, Paint::Yellow, KitMaterial::Glow);
  m.Flat({-hx, -hz}, {-hx + t, -hz}, {-hx + t, hz}, {-hx, hz}, y, Paint::Yellow, KitMaterial::Glow);
  m.Flat({hx - t, -hz}, {hx, -hz}, {hx, hz}, {hx - t, hz}, y, Paint::Yellow, KitMaterial::Glow);
  // A low glowing wall round the bay, so it reads from the driver's seat.
  for (float side : {-1.0f, 1.0f}) {
    m.Box({side * hx, 0.5f, 0}, {0.06f, 1.0f, size.z}, Paint::Yellow, 0, KitMaterial::Marker);
    m.Box({0, 0.5f, side * hz}, {size.x, 1.0f, 0.06f}, Paint::Yellow, 0, KitMaterial::Marker);
  }
  m.Cylinder({hx + 0.6f, 0, hz}, 0.07f, 0.07f, 2.6f, 6, Paint::Steel);
  m.Box({hx + 0.6f, 2.8f, hz}, {0.8f, 0.8f, 0.08f}, Paint::Container1);
  m.Box({hx + 0.6f, 2.8f, hz + 0.05f}, {0.14f, 0.55f, 0.02f}, Paint::White);  // the P's stem
  m.Box({hx + 0.72f, 2.95f, hz + 0.05f}, {0.3f, 0.25f, 0.02f}, Paint::White);
  return m;
}

Model Models::LightColumn(float radius, float height) {
  Model m;
  m.Cylinder({}, radius, radius, height, 14, Paint::White, KitMaterial::Marker);
  m.Cylinder({0, 0.02f, 0}, radius * 1.05f, radius * 1.05f, 0.08f, 14, Paint::White, KitMaterial::Glow);
  return m;
}

Model Models::Flames(Vec3 size) {
  Model m;
  // The shorter side sets the radius so the main flame stays in the footprint; heights follow
  // size.y and rise above it, up to 1.4 times.
  const float r = std::min(size.x, size.z) * 0.5f;
  m.Cylinder({0, 0, 0}, r, 0, size.y * 1.4f, 7, Paint::Flame, KitMaterial::Glow);
  m.Cylinder({r * 0.5f, 0, r * 0.3f}, r * 0.6f, 0, size.y * 1.1f, 6, Paint::FlameCore, KitMaterial::Glow);
  m.Cylinder({-r * 0.5f, 0, -r * 0.2f}, r * 0.55f, 0, size.y * 0.9f, 6, Paint::Flame, KitMaterial::Glow);
  m.Cylinder({-r * 0.1f, 0, r * 0.5f}, r * 0.4f, 0, size.y * 1.2f, 6, Paint::FlameCore, KitMaterial::Glow);
  return m;
}

Model Models::River(float length, float width) {
  constexpr float kRiverWaterLine = -0.03f;
  Model m;
  const float h = length * 0.5f, w = width * 0.5f, bank = 4.0f;
  // The water sits just over the land plane (drawn 6 cm under the roads), or the grass
  // would cover it; the banks slope down to it from the grass.
  m.Flat({-w, -h}, {w, -h}, {w, h}, {-w, h}, kRiverWaterLine, Paint::Water, KitMaterial::Water);
  m.Flat({-w, -h}, {w, -h}, {w, h}, {-w, h}, -1.6f, Paint::Dirt);  // the bed under the water
  for (float side : {-1.0f, 1.0f}) {
    // A sloped bank from the grass down to the water line.
    const float in = side * w, out = side * (w + bank);
    Model slope;
    // Ordered by x because in and out swap sides with the bank; unsorted, one bank would face
    // down.
    slope.Flat({std::min(in, out), -h}, {std::max(in, out), -h}, {std::max(in, out), h}, {std::min(in, out), h}, 0,
               Paint::Sand);
    for (MeshData* part : {&slope.Part(KitMaterial::Palette)})
      for (Vertex& v : part->vertices) {
        // Finds the river-side corners by x. A centimetre of slack takes up rounding, and the
        // other edge is 4 m off.
        const bool inner = std::fabs(v.position.x - in) < 0.01f;
        v.position.y = inner ? kRiverWaterLine : -0.02f;
        // The real fall is 1 cm over 4 m, too little to show in the light, so the normal is tilted
        // towards the river by hand.
        v.normal = Normalize(Vec3{-side * 0.2f, 1, 0});
      }
    m.Append(slope, Mat4::Identity());
    for (int i = 0; i < static_cast<int>(length / 6); ++i) {
      // A spacing of 6 m shifted by 0, 1 or 2 m in turn, so the reeds don't look planted: 3, 10,
      // 17 and 21 m from the river's start.
      const float z = -h + 3 + static_cast<float>(i) * 6 + static_cast<float>((i * 7) % 3);
      m.Cylinder({side * (w + 0.6f), -0.6f, z}, 0.35f, 0, 1.6f, 4, Paint::Reed);
    }
  }
  return m;
}

Model Models::Obstacle(Vec3 size) {
  Model m;
  const int stripes = std::max(2, static_cast<int>(size.x / 0.4f));
  const float w = size.x / static_cast<float>(stripes);
  for (int i = 0; i < stripes; ++i)
    m.Box({-size.x * 0.5f + w * (static_cast<float>(i) + 0.5f), size.y * 0.5f, 0}, {w, size.y * 0.5f, size.z * 0.6f},
          i % 2 ? Paint::White : Paint::FireRed);
  for (float x : {-size.x * 0.5f, size.x * 0.5f}) m.Box({x, size.y * 0.3f, 0}, {0.12f, size.y * 0.6f, size.z * 0.6f}, Paint::Steel);
  m.Cylinder({0, 0, size.z * 0.45f}, 0.25f, 0.03f, 0.7f, 8, Paint::Orange);
  return m;
}

Model Models::Pit(Vec3 size) {
  Model m;
  const float hx = size.x * 0.5f, hz = size.z * 0.5f;
  // Lies 2 cm above the land plane, so the black shows over the grass.
  m.Flat({-hx, -hz}, {hx, -hz}, {hx, hz}, {-hx, hz}, -0.04f, Paint::Black);
  for (int i = 0; i < 8; ++i) {
    const float t = static_cast<float>(i) / 8 * 2 * kPi;
    // An ellipse that touches the middles of the pit's sides, so its corners lie outside the
    // posts.
    const Vec3 at{std::sin(t) * hx, 0, std::cos(t) * hz};
    m.Box({at.x, 0.5f, at.z}, {0.25f, 1.0f, 0.25f}, i % 2 ? Paint::Yellow : Paint::Black);
  }
  return m;
}

Model Models::Pool(float radius) {
  Model m;
  m.Part(KitMaterial::Pool);
  // The whole texture spans the quad once, so its bright middle falls at the origin and the light
  // ends at the radius.
  m.Quad(KitMaterial::Pool, {-radius, 0.03f, radius}, {radius, 0.03f, radius}, {radius, 0.03f, -radius},
         {-radius, 0.03f, -radius}, {0, 0}, {1, 0}, {1, 1}, {0, 1});
  return m;
}

Model Models::Ground(float size, float tile) {
  Model m;
  // Repeats across the plane: 400 m with 8 m tiles runs to 50, which needs the wrapping that
  // KitGpu gives this texture.
  const float h = size * 0.5f, r = size / tile;
  m.Quad(KitMaterial::Ground, {-h, 0, h}, {h, 0, h}, {h, 0, -h}, {-h, 0, -h}, {0, 0}, {r, 0}, {r, r}, {0, r});
  return m;
}

Model Models::BridgeSides(float length, float width) {
  Model m;
  const float x = width * 0.5f + 0.3f;
  for (float side : {-1.0f, 1.0f}) {
    m.Box({side * x, 0.55f, 0}, {0.25f, 0.12f, length}, Paint::Steel);
    m.Box({side * x, 0.05f, 0}, {0.6f, 0.5f, length}, Paint::Concrete);
    for (int i = 0; i <= static_cast<int>(length / 2); ++i)
      m.Box({side * x, 0.35f, -length * 0.5f + static_cast<float>(i) * 2}, {0.12f, 0.5f, 0.12f}, Paint::Steel);
  }
  m.Box({0, -0.55f, 0}, {width + 1.2f, 0.6f, length}, Paint::Concrete);  // the deck's underside
  // The piers reach 15 cm up into the deck, which hides their tops.
  for (float z : {-length * 0.3f, length * 0.3f}) m.Box({0, -1.6f, z}, {width * 0.6f, 1.8f, 1.6f}, Paint::Concrete);
  return m;
}

}  // namespace kl::content::kit
