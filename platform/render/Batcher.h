#pragma once
// A frame's draw items culled and sorted into instanced runs. Items are culled by the
// view and the draw distance (and, as shadow casters, by the light's view and the
// shadow distance), then sorted so each run is one mesh in one material: one instanced
// draw. Every run's model matrices sit together in one instance array.
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/render/RenderList.h"

namespace kl {

class GpuResources;

struct Batch {
  uint32_t mesh = 0;
  uint32_t material = 0;  // 0 in the shadow pass, which needs no material
  int first = 0;          // into the instance array
  int count = 0;
};

class Batcher {
 public:
  static constexpr int kInstanceFloats = 16;  // one model matrix, column-major

  // Items with a missing mesh or material are skipped. `lightViewProj` null: no casters.
  void Build(const RenderList& list, const GpuResources& gpu, const Mat4& viewProj,
             const Mat4* lightViewProj, float drawDistance, float shadowDistance);

  // The opaque runs, then the see-through ones; inside a run, opaque instances go near
  // to far (the depth test spares what is behind) and see-through ones far to near.
  std::span<const Batch> Opaque() const { return std::span(batches_).first(opaque_); }
  std::span<const Batch> Transparent() const { return std::span(batches_).subspan(opaque_); }
  std::span<const Batch> Shadow() const { return shadowBatches_; }
  std::span<const float> Instances() const { return instanceData_; }

  int ItemsDrawn() const { return static_cast<int>(visible_.size()); }
  int ShadowCasters() const { return static_cast<int>(casters_.size()); }

 private:
  void Cull(const RenderList& list, const GpuResources& gpu, const Mat4& viewProj,
            const Mat4* lightViewProj, float drawDistance, float shadowDistance);
  void Sort(const RenderList& list, const GpuResources& gpu, const std::vector<uint32_t>& items,
            bool byMaterial, float drawDistance, std::vector<Batch>& out);

  // Kept from frame to frame so a frame does not allocate.
  std::vector<uint32_t> visible_, casters_;
  std::vector<float> depths_;  // per item: distance from the camera to its bounds
  std::vector<Batch> batches_, shadowBatches_;
  size_t opaque_ = 0;
  std::vector<std::pair<uint64_t, uint32_t>> sortKeys_;
  std::vector<float> instanceData_;
};

}  // namespace kl
