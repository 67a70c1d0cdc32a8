/*
 * Hands a level's finished batch to a ChunkedScenery as a deferred merge, and decides at set-up,
 * from the stored mode, whether the light pools are drawn.
 */
#include "content/kit/LevelScenery.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/keys/PrefKeys.h"
#include "game/progress/environment/SetTextures.h"
#include "platform/engine/GameObject.h"
#include "platform/prefs/PlayerPrefs.h"

namespace kl::content::kit {

// A known mode overrides the look: "Snow" on a level designed as "Night" gives day, while an
// unknown mode falls back to the look.
bool IsNight(std::string_view mode, std::string_view look) {
  return mode == "Night" || (SetTextures::IndexOf(mode) < 0 && look == "Night");
}

ChunkedScenery* AddLevelScenery(GameObject* root, SceneryBatch batch, std::string_view look) {
  auto* scenery = root->AddComponent<ChunkedScenery>();
  // The batch is complete once the level is built and does not change after.
  auto shared = std::make_shared<const SceneryBatch>(std::move(batch));
  // The callback shares ownership, so the batch outlives this call; it is const because merging
  // may run on a worker.
  scenery->merge = [shared] {
    std::vector<ChunkedScenery::Chunk> out;
    for (SceneryChunk& chunk : shared->Merge(kChunkSize))
      out.push_back({chunk.origin, static_cast<uint8_t>(chunk.material),
                     chunk.castsShadow && chunk.material == KitMaterial::Palette, std::move(chunk.mesh)});
    return out;
  };
  if (!IsNight(PlayerPrefs::GetString(keys::Mode), look))
    scenery->hiddenSlots.push_back(static_cast<uint8_t>(KitMaterial::Pool));
  return scenery;
}

}  // namespace kl::content::kit
