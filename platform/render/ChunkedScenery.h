#pragma once
// Still scenery drawn as merged chunks: the first time its object is switched on with
// an uploader installed, `merge` runs on a worker (in the frame that switched it on,
// whose budget a scene's build already takes), and the chunks become objects with one
// renderer each in the object's next frame, before it is first drawn. Headless nothing
// is merged. Switched off again before its first frame, the merge waits until it is
// switched on and runs a frame; torn down, it is dropped.
#include <cstdint>
#include <functional>
#include <future>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/render/MeshData.h"
#include "platform/render/RenderIds.h"

namespace kl {

class ChunkedScenery : public Component {
 public:
  struct Chunk {
    Vec3 origin;  // the mesh's vertices are relative to it
    uint8_t slot = 0;
    bool castsShadow = true;
    MeshData mesh;
  };

  void OnEnable() override;
  void Update() override;
  void OnDestroy() override;

  // Must not reach into scene objects: it runs on a worker.
  std::function<std::vector<Chunk>()> merge;
  // Chunks of these slots are left out (see-through pools in daylight, say).
  std::vector<uint8_t> hiddenSlots;
  size_t chunkCount() const { return uploaded_.size(); }

 private:
  void Finish();

  std::vector<MeshId> uploaded_;
  uint64_t generation_ = 0;
  std::future<std::vector<Chunk>> merging_;
};

}  // namespace kl
