#include "app/UiDrawer.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <unordered_map>

#include "app/TextFit.h"
#include "platform/render/OverlayBatch.h"
#include "platform/render/TextRenderer.h"
#include "platform/render/TextureStore.h"
#include "platform/ui/IconAtlas.h"
#include "platform/ui/SpriteStore.h"
#include "platform/ui/Style.h"

namespace kl::app {
namespace {

namespace style = ui::style;

Vec4 ToVec4(Color c) { return {c.r, c.g, c.b, c.a}; }
OverlayRect ToOverlay(const Rect& r) { return {r.x, r.y, r.width, r.height}; }

// One atlas texture per texture store (one renderer per window).
std::unordered_map<TextureStore*, TextureId>& Atlases() {
  static std::unordered_map<TextureStore*, TextureId> atlases;
  return atlases;
}

TextureId AtlasFor(TextureStore* store) {
  if (!store) return {};
  auto& atlases = Atlases();
  if (auto it = atlases.find(store); it != atlases.end()) return it->second;
  const ui::IconAtlas& atlas = ui::IconAtlas::Shared();
  const TextureId id = store->CreateTexture(atlas.width(), atlas.height(), atlas.pixels().data());
  atlases[store] = id;
  return id;
}

// Where a block of `size` sits in `rect` for an alignment: 0, 0.5 or 1 of the free room.
Vec2 Aligned(const Rect& rect, Vec2 size, TextAnchor anchor) {
  const int index = static_cast<int>(anchor);
  const float fx = static_cast<float>(index % 3) * 0.5f;
  const float fy = static_cast<float>(index / 3) * 0.5f;
  return {std::round(rect.x + (rect.width - size.x) * fx), std::round(rect.y + (rect.height - size.y) * fy)};
}

// The sprite names of the vehicles' pictures, as the line-up's records give them.
constexpr std::string_view kVehiclePicturePrefix = "vehicles/";

bool EndsWith(std::string_view s, std::string_view tail) {
  return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

// The glyph shown on a two-state switch ("ui/Sound On", "ui/Quality Off").
std::string_view SwitchIcon(std::string_view sprite, bool on) {
  if (sprite.find("Sound") != std::string_view::npos) return on ? "sound-on" : "sound-off";
  return "gear";
}

}  // namespace

// Pictures made while the game runs (promo images, the vehicles' pictures), uploaded
// the first time they are drawn, per texture store; a picture stored anew under the
// same name is uploaded anew.
struct Uploaded {
  std::shared_ptr<const SpritePixels> pixels;
  TextureId texture;
};
static std::unordered_map<TextureStore*, std::unordered_map<std::string, Uploaded>>& RuntimeTextures() {
  static std::unordered_map<TextureStore*, std::unordered_map<std::string, Uploaded>> textures;
  return textures;
}

UiDrawer::UiDrawer(OverlayBatch& batch, TextRenderer* text, TextureStore* textures)
    : batch_(batch), text_(text), textures_(textures), atlas_(AtlasFor(textures)) {}

bool UiDrawer::RuntimeSprite(const ui::ImageDraw& draw, const Rect& r) {
  if (!textures_) return false;
  const bool runtime = SpriteStore::IsRuntimeName(draw.sprite);
  const bool vehicle = draw.sprite.starts_with(kVehiclePicturePrefix);
  if (!runtime && !vehicle) return false;
  if (draw.color.a <= 0) return true;  // a see-through drag surface over the 3D view
  auto& mine = RuntimeTextures()[textures_];
  const std::string name(draw.sprite);
  auto it = mine.find(name);
  auto pixels = SpriteStore::Find(draw.sprite);
  if (pixels && pixels->width > 0 && pixels->height > 0 && (it == mine.end() || it->second.pixels != pixels)) {
    const TextureId texture = textures_->CreateTexture(pixels->width, pixels->height, pixels->rgba.data());
    if (it != mine.end()) textures_->DestroyTexture(it->second.texture);
    it = mine.insert_or_assign(name, Uploaded{pixels, texture}).first;
  }
  // A runtime name with no picture shows nothing; a vehicle without one, its silhouette
  // until the window has made its picture.
  if (it == mine.end()) {
    if (vehicle && missing_ && std::find(missing_->begin(), missing_->end(), name) == missing_->end())
      missing_->push_back(name);
    return runtime;
  }
  if (runtime) {
    batch_.AddImage(ToOverlay(r), it->second.texture, ToVec4(draw.color), {}, {0, 0, 1, 1});
    return true;
  }
  // A vehicle's picture on its soft card, whole and centred: it keeps its shape.
  Rounded(r, style::kSurfaceHigh.WithAlpha(draw.color.a), style::kRadiusButton);
  const SpritePixels& p = *it->second.pixels;
  const float scale = std::min(r.width / static_cast<float>(p.width), r.height / static_cast<float>(p.height));
  const float w = static_cast<float>(p.width) * scale, h = static_cast<float>(p.height) * scale;
  const Rect shown{r.x + (r.width - w) * 0.5f, r.y + (r.height - h) * 0.5f, w, h};
  batch_.AddImage(ToOverlay(shown), it->second.texture, ToVec4(draw.color), {}, {0, 0, 1, 1});
  return true;
}

void UiDrawer::ReleaseTextures(TextureStore& textures) {
  if (auto runtime = RuntimeTextures().find(&textures); runtime != RuntimeTextures().end()) {
    for (auto& [name, uploaded] : runtime->second) textures.DestroyTexture(uploaded.texture);
    RuntimeTextures().erase(runtime);
  }
  auto& atlases = Atlases();
  auto it = atlases.find(&textures);
  if (it == atlases.end()) return;
  textures.DestroyTexture(it->second);
  atlases.erase(it);
}

void UiDrawer::Quad(const Rect& r, Color color, float u, float v, float w, float h) {
  if (r.width <= 0 || r.height <= 0) return;
  if (!atlas_.Valid()) {
    batch_.AddRect(ToOverlay(r), ToVec4(color));
    if (turn_ != 0) batch_.RotateLast(turn_, turnPivot_);
    return;
  }
  batch_.AddImage(ToOverlay(r), atlas_, ToVec4(color), {}, {u, v, w, h});
  if (turn_ != 0) batch_.RotateLast(turn_, turnPivot_);
}

// Nine quads: the disc's quarters at the corners, its middle row and column stretched
// along the edges, white in the middle.
void UiDrawer::Rounded(const Rect& r, Color color, float radius) {
  radius = std::min({radius, r.width * 0.5f, r.height * 0.5f});
  const ui::AtlasCell white = ui::IconAtlas::Shared().white();
  if (!atlas_.Valid() || radius < 1) {
    Quad(r, color, white.u, white.v, white.w, white.h);
    return;
  }
  const ui::AtlasCell d = ui::IconAtlas::Shared().disc();
  const float hu = d.w * 0.5f, hv = d.h * 0.5f;
  const float xs[4] = {r.x, r.x + radius, r.xMax() - radius, r.xMax()};
  const float ys[4] = {r.y, r.y + radius, r.yMax() - radius, r.yMax()};
  const float us[4] = {d.u, d.u + hu, d.u + hu, d.u + d.w};
  const float vs[4] = {d.v, d.v + hv, d.v + hv, d.v + d.h};
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) {
      const Rect part{xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]};
      if (i == 1 && j == 1) Quad(part, color, white.u, white.v, white.w, white.h);
      else Quad(part, color, us[i], vs[j], us[i + 1] - us[i], vs[j + 1] - vs[j]);
    }
}

// A blurred copy of the rect, a little lower: the soft drop shadow of a panel.
void UiDrawer::Shadow(const Rect& r, float spread, float alpha) {
  if (!atlas_.Valid() || alpha <= 0) return;
  const Rect s{r.x - spread, r.y - spread * 0.5f, r.width + spread * 2, r.height + spread * 2};
  const ui::AtlasCell d = ui::IconAtlas::Shared().shadow();
  const float radius = std::min({spread * 2, s.width * 0.5f, s.height * 0.5f});
  const float hu = d.w * 0.5f, hv = d.h * 0.5f;
  const float xs[4] = {s.x, s.x + radius, s.xMax() - radius, s.xMax()};
  const float ys[4] = {s.y, s.y + radius, s.yMax() - radius, s.yMax()};
  const float us[4] = {d.u, d.u + hu, d.u + hu, d.u + d.w};
  const float vs[4] = {d.v, d.v + hv, d.v + hv, d.v + d.h};
  const Color color{0, 0, 0, alpha};
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i)
      Quad({xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]}, color, us[i], vs[j], us[i + 1] - us[i],
           vs[j + 1] - vs[j]);
}

void UiDrawer::DrawRect(const ui::RectDraw& draw) {
  const ui::AtlasCell white = ui::IconAtlas::Shared().white();
  turn_ = draw.rotation;
  turnPivot_ = draw.pivot;
  Quad(draw.rect, draw.color, white.u, white.v, white.w, white.h);
  turn_ = 0;
}

// The sprites of the style sheet; false for any other sprite.
bool UiDrawer::Special(const ui::ImageDraw& draw, const Rect& r) {
  const std::string_view sprite = draw.sprite;
  // A turned shape (a dial's needle, a road on the map) turns as one piece: every quad
  // of it about the element's pivot.
  turn_ = draw.rotation;
  turnPivot_ = draw.pivot;
  const bool handled = RuntimeSprite(draw, r) || SpecialShape(draw, r, sprite);
  turn_ = 0;
  return handled;
}

bool UiDrawer::SpecialShape(const ui::ImageDraw& draw, const Rect& r, std::string_view sprite) {
  const float shadowAlpha = 0.45f * draw.color.a;
  if (sprite == style::kPanel) {
    Shadow(r, 14, shadowAlpha);
    Rounded(r, draw.color, style::kRadiusPanel);
    return true;
  }
  if (sprite == style::kButton) {
    Shadow(r, 6, shadowAlpha * 0.8f);
    Rounded(r, draw.color, style::kRadiusButton);
    return true;
  }
  if (sprite == style::kRound) {
    Rounded(r, draw.color, style::kRadiusButton);
    return true;
  }
  if (sprite == style::kPill) {
    Rounded(r, draw.color, std::min(r.width, r.height) * 0.5f);
    return true;
  }
  if (sprite == style::kCircle) {
    const ui::AtlasCell d = ui::IconAtlas::Shared().disc();
    Quad(r, draw.color, d.u, d.v, d.w, d.h);
    return true;
  }
  if (sprite.starts_with(style::kIconPrefix)) {
    const auto cell = ui::IconAtlas::Shared().Find(sprite.substr(style::kIconPrefix.size()));
    if (!cell) return false;
    // Glyphs keep their square shape inside any rect.
    const float side = std::min(r.width, r.height);
    const Rect sq{r.x + (r.width - side) * 0.5f, r.y + (r.height - side) * 0.5f, side, side};
    Quad(sq, draw.color, cell->u, cell->v, cell->w, cell->h);
    return true;
  }
  // Two-state switches: a button face, its glyph, and a track whose knob sits right
  // and lights up when on.
  if (sprite.starts_with("ui/") && (EndsWith(sprite, " On") || EndsWith(sprite, " Off"))) {
    const bool on = EndsWith(sprite, " On");
    Shadow(r, 6, shadowAlpha * 0.8f);
    Rounded(r, style::kSecondary.WithAlpha(draw.color.a), style::kRadiusButton);
    const float h = r.height * 0.42f;
    const Rect track{r.xMax() - h * 2.1f - r.height * 0.2f, r.y + (r.height - h) * 0.5f, h * 2.1f, h};
    Rounded(track, (on ? style::kGood : style::kSurfaceHigh).WithAlpha(draw.color.a), h * 0.5f);
    const ui::AtlasCell d = ui::IconAtlas::Shared().disc();
    const float k = h * 0.8f;
    const Rect knob{on ? track.xMax() - k - h * 0.1f : track.x + h * 0.1f, track.y + h * 0.1f, k, k};
    Quad(knob, style::kText.WithAlpha(draw.color.a), d.u, d.v, d.w, d.h);
    if (const auto cell = ui::IconAtlas::Shared().Find(SwitchIcon(sprite, on))) {
      const float side = r.height * 0.55f;
      Quad({r.x + r.height * 0.25f, r.y + (r.height - side) * 0.5f, side, side},
           (on ? style::kText : style::kTextDim).WithAlpha(draw.color.a), cell->u, cell->v, cell->w, cell->h);
    }
    return true;
  }
  // A vehicle without a picture of its own (none made yet): its silhouette on a soft card.
  if (sprite.starts_with(kVehiclePicturePrefix)) {
    if (const auto cell = ui::IconAtlas::Shared().Find("car")) {
      Rounded(r, style::kSurfaceHigh.WithAlpha(draw.color.a), style::kRadiusButton);
      // Glyphs are 60 pixels across: past three times that they turn soft.
      const float side = std::min({r.width, r.height * 1.6f, 180.0f}) * 0.8f;
      const Rect sq{r.x + (r.width - side) * 0.5f, r.y + (r.height - side) * 0.5f, side, side};
      Quad(sq, draw.color, cell->u, cell->v, cell->w, cell->h);
      return true;
    }
  }
  return false;
}

void UiDrawer::DrawImage(const ui::ImageDraw& draw) {
  Rect rect = draw.rect;
  const float amount = std::clamp(draw.fillAmount, 0.0f, 1.0f);
  // Fills of the style's shapes are the shape cut to the filled part (a health bar).
  if (draw.fillMethod == Image::FillMethod::Horizontal && !draw.sprite.empty()) {
    const float shown = rect.width * amount;
    if (draw.fillFromEnd) rect.x += rect.width - shown;
    rect.width = shown;
  } else if (draw.fillMethod == Image::FillMethod::Vertical) {
    const float shown = rect.height * amount;
    if (!draw.fillFromEnd) rect.y += rect.height - shown;
    rect.height = shown;
  }
  if (rect.width <= 0 || rect.height <= 0) return;
  if (draw.fillMethod != Image::FillMethod::Radial360 && !draw.sprite.empty() && Special(draw, rect)) return;

  ImageFill fill;
  fill.amount = amount;
  fill.reversed = draw.fillFromEnd;
  if (draw.fillMethod == Image::FillMethod::Horizontal && draw.sprite.empty()) fill.method = FillMethod::Horizontal;
  if (draw.fillMethod == Image::FillMethod::Radial360) fill.method = FillMethod::Radial360;
  const ui::AtlasCell white = ui::IconAtlas::Shared().white();
  if (atlas_.Valid())
    batch_.AddImage(ToOverlay(rect), atlas_, ToVec4(draw.color), fill, {white.u, white.v, white.w, white.h});
  else
    batch_.AddImage(ToOverlay(rect), {}, ToVec4(draw.color), fill);
  if (draw.rotation != 0) batch_.RotateLast(draw.rotation, draw.pivot);
}

void UiDrawer::DrawText(const ui::TextDraw& draw) {
  if (!text_ || draw.text.empty()) return;
  const int pixels = std::max(1, static_cast<int>(std::lround(draw.fontSize)));
  const Vec2 size = text_->Measure(draw.text, pixels);
  if (size.x <= draw.rect.width) {
    Line(draw.text, Aligned(draw.rect, size, draw.alignment), pixels, draw.color);
    return;
  }
  // Too wide for its rectangle: broken into lines (and made smaller if need be). Laid out
  // once per text and rectangle, not every frame.
  static std::unordered_map<std::string, FittedText> laid;
  std::string key = std::to_string(pixels) + '\x1f' + std::to_string(std::lround(draw.rect.width)) + '\x1f' +
                    std::to_string(std::lround(draw.rect.height)) + '\x1f' + std::string(draw.text);
  auto it = laid.find(key);
  if (it == laid.end()) {
    if (laid.size() > 256) laid.clear();  // labels that change every frame must not pile up
    it = laid.emplace(std::move(key), TextFit::Fit(*text_, draw.text, pixels, draw.rect.width, draw.rect.height)).first;
  }
  const FittedText& fitted = it->second;
  const Vec2 block = Aligned(draw.rect, {fitted.width, fitted.height}, draw.alignment);
  const float fx = static_cast<float>(static_cast<int>(draw.alignment) % 3) * 0.5f;
  for (size_t i = 0; i < fitted.lines.size(); ++i) {
    const std::string& line = fitted.lines[i];
    if (line.empty()) continue;
    const float lineWidth = text_->Measure(line, fitted.pixelSize).x;
    Line(line, {std::round(block.x + (fitted.width - lineWidth) * fx), block.y + fitted.lineSkip * static_cast<float>(i)},
         fitted.pixelSize, draw.color);
  }
}

void UiDrawer::Line(std::string_view text, Vec2 at, int pixels, Color color) {
  // A soft shadow keeps light labels readable on light buttons and bright sky.
  const float offset = std::max(1.0f, std::round(static_cast<float>(pixels) / 16.0f));
  batch_.AddText(text, {at.x + offset, at.y + offset}, pixels, {0, 0, 0, 0.6f * color.a});
  batch_.AddText(text, at, pixels, ToVec4(color));
}

// The keyboard or gamepad selection: an accent ring just outside the control.
void UiDrawer::DrawFocus(const Rect& r) {
  // Drawn before the control, so only the part outside it shows.
  const float t = 5;
  Rounded({r.x - t, r.y - t, r.width + t * 2, r.height + t * 2}, style::kPrimary, style::kRadiusButton + t);
}

}  // namespace kl::app
