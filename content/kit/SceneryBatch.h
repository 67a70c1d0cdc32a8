#pragma once
// Static scenery merged for drawing: every model placed in a level is moved into place
// and gathered into square chunks of the ground, one mesh per chunk and material, so a
// level of hundreds of props draws in a few dozen calls and far chunks drop out whole.
#include <memory>
#include <vector>

#include "content/kit/Model.h"

namespace kl::content::kit {

struct Placement {
  std::shared_ptr<const Model> model;
  Mat4 transform;
  bool castsShadow = true;
};

struct SceneryChunk {
  Vec3 origin;  // the mesh's vertices are relative to it
  KitMaterial material = KitMaterial::Palette;
  bool castsShadow = true;
  MeshData mesh;
};

class SceneryBatch {
 public:
  void Add(std::shared_ptr<const Model> model, const Mat4& transform, bool castsShadow = true);
  size_t placementCount() const { return placements_.size(); }
  // Large models (the road surfaces) are split triangle by triangle; the others go
  // whole into the chunk under their origin.
  std::vector<SceneryChunk> Merge(float chunkSize) const;

 private:
  std::vector<Placement> placements_;
};

}  // namespace kl::content::kit
