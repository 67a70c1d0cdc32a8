/*
 * Draws the environments' textures, uploads them with the kit's materials, and lets a scene swap
 * textures and sky without losing the designed look. Pixels may be drawn early on a worker; the
 * constructor collects them or draws them itself. Each material has a fixed designed state and a
 * current copy: texture swaps edit the copy, and a reset overwrites it. Sky changes go straight
 * into the render list, which like the renderer is held by reference and must outlive this object.
 */
#include "content/kit/KitGpu.h"

#include <future>
#include <memory>

#include "platform/engine/Log.h"
#include "platform/render/Renderer.h"

namespace kl::content::kit {
namespace {

std::unique_ptr<KitGpu> current;
// Counted up for each KitGpu, so the first is generation 1 and a re-attached one does not repeat
// an earlier number.
uint64_t generations = 0;

TextureId Make(Renderer& r, const Texels& t, bool repeat) {
  return r.CreateTexture(t.width, t.height, t.rgba.data(), {.repeat = repeat, .mipmaps = repeat});
}

// Every environment's pictures: pure pixels, so any thread may draw them.
struct ModeTexels {
  Texels road, ground, palette, glow, pool;
};
using AllTexels = std::array<ModeTexels, kModes>;

AllTexels DrawTexels() {
  AllTexels all;
  for (int mode = 0; mode < kModes; ++mode)
    all[static_cast<size_t>(mode)] = {Looks::Road(mode), Looks::Ground(mode), Looks::Palette(mode),
                                      Looks::Glow(mode), Looks::Pool(mode)};
  return all;
}

std::future<AllTexels>& Prepared() {
  static std::future<AllTexels> prepared;
  return prepared;
}

}  // namespace

void KitGpu::Attach(Renderer& renderer, RenderList& list) { current = std::make_unique<KitGpu>(renderer, list); }

void KitGpu::PrepareTextures() {
  // A pending future stays valid until the constructor takes its result, so repeated calls before
  // that start only one worker.
  if (!Prepared().valid()) Prepared() = std::async(std::launch::async, DrawTexels);
}

void KitGpu::Detach() { current.reset(); }

KitGpu* KitGpu::Current() { return current.get(); }

KitGpu::KitGpu(Renderer& renderer, RenderList& list) : renderer_(renderer), list_(list), generation_(++generations) {
  auto& t = textures_;
  // Taken once: a later renderer draws its own.
  const AllTexels texels = Prepared().valid() ? Prepared().get() : DrawTexels();
  for (int mode = 0; mode < kModes; ++mode) {
    const auto i = static_cast<size_t>(mode);
    const ModeTexels& looks = texels[i];
    t[static_cast<size_t>(KitMaterial::Road)][i] = Make(renderer, looks.road, true);
    t[static_cast<size_t>(KitMaterial::Ground)][i] = Make(renderer, looks.ground, true);
    // The palette is sampled at its cells' middles: no wrap, no mipmaps to blur them.
    const TextureId palette = Make(renderer, looks.palette, false);
    // Three materials share one palette upload, so each mode costs five textures for seven
    // materials.
    for (KitMaterial m : {KitMaterial::Palette, KitMaterial::Water, KitMaterial::Marker}) t[static_cast<size_t>(m)][i] = palette;
    t[static_cast<size_t>(KitMaterial::Glow)][i] = Make(renderer, looks.glow, false);
    t[static_cast<size_t>(KitMaterial::Pool)][i] = Make(renderer, looks.pool, false);
  }
  auto designed = [&](KitMaterial m, Vec4 color) {
    // Needs the texture table filled above; the starting texture is the Nature one, whichever mode
    // follows.
    designed_[static_cast<size_t>(m)] = {color, t[static_cast<size_t>(m)][kNatureIndex]};
  };
  designed(KitMaterial::Palette, {1, 1, 1, 1});
  designed(KitMaterial::Road, {1, 1, 1, 1});
  designed(KitMaterial::Ground, {1, 1, 1, 1});
  // Lit from within: bright enough to glow in the dark scenes.
  designed(KitMaterial::Glow, {4.5f, 4.3f, 4.0f, 1});
  designed(KitMaterial::Water, {0.75f, 0.9f, 1.0f, 0.78f});
  designed(KitMaterial::Marker, {1.2f, 1.2f, 1.2f, 0.3f});
  designed(KitMaterial::Pool, {3, 3, 3, 0.99f});
  for (size_t m = 0; m < kKitMaterials; ++m) materials_[m] = renderer.CreateMaterial(designed_[m]);
  ResetLook();
  SceneLook::Install(this);
  MeshUploader::Install(this);
}

// On a re-attach the new KitGpu installs itself before the old one is destroyed, so the old one
// clears a registration only if it still holds it.
KitGpu::~KitGpu() {
  if (SceneLook::Current() == this) SceneLook::Install(nullptr);
  if (MeshUploader::Current() == this) MeshUploader::Install(nullptr);
}

MeshId KitGpu::Upload(const MeshData& mesh) { return mesh.Empty() ? MeshId{} : renderer_.CreateMesh(mesh); }

void KitGpu::Destroy(MeshId mesh) { renderer_.DestroyMesh(mesh); }

void KitGpu::ResetLook() {
  for (size_t m = 0; m < kKitMaterials; ++m) {
    // The copy is reset along with the renderer's material, or a later swap would start from a
    // stale one.
    current_[materials_[m].value] = designed_[m];
    renderer_.SetMaterial(materials_[m], designed_[m]);
  }
  SetSky(Looks::Sky(kNatureIndex));
}

void KitGpu::SetMainTexture(MaterialId material, TextureId texture) {
  auto it = current_.find(material.value);
  if (it == current_.end()) {
    LogWarning("scene look: material " + std::to_string(material.value) + " is not one of the kit's; left as it is");
    return;
  }
  // SetMaterial takes a whole material, so the colour is sent again from the stored copy.
  it->second.texture = texture;
  renderer_.SetMaterial(material, it->second);
}

void KitGpu::SetSky(const SkyMaterial& sky) {
  list_.sky = sky.colors;
  list_.light = sky.light;
  list_.lampsLit = sky.lampsLit;
}

}  // namespace kl::content::kit
