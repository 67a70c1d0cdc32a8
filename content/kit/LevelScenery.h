#pragma once
// A level's still scenery, drawn as merged chunks: the builder fills the batch, and the
// first time the level is switched on with a renderer attached the batch is merged and
// each chunk becomes one object with one renderer. Headless nothing is merged.
// The merge runs on a worker from the moment the level is switched on (in the frame that
// builds "Game Play", whose budget the build already takes); the chunks are uploaded in
// the level's next frame, before it is first drawn.
#include <future>
#include <memory>
#include <vector>

#include "content/kit/SceneryBatch.h"
#include <string>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/render/RenderIds.h"

namespace kl::content::kit {

// Whether a level is seen at night: the stored mode says so, or, with no mode chosen
// (or one the game does not know), the level is designed at night.
bool IsNight(std::string_view mode, std::string_view look);

class LevelScenery : public Component {
 public:
  // Large: on software GL each draw costs about what a few thousand vertices do, and the
  // fog hides what a coarse cull lets through (level 20: 186 chunks of 48 m drew at half
  // the frame rate of 128 m ones).
  static constexpr float kChunkSize = 128;

  void OnEnable() override;
  void Update() override;
  void OnDestroy() override;

  SceneryBatch batch;
  // The mode the level is designed in; street lights' pools are drawn only at night,
  // since a see-through pool costs its pixels even where it shows nothing.
  std::string look;
  size_t chunkCount() const { return uploaded_.size(); }

 private:
  // Waits for the merge, then makes the chunks' objects and uploads their meshes.
  void Finish();

  std::vector<MeshId> uploaded_;
  uint64_t generation_ = 0;
  std::future<std::vector<SceneryChunk>> merging_;
};

}  // namespace kl::content::kit
