#pragma once
// A level's still scenery, drawn as merged chunks: the builder fills a batch, and the
// level's ChunkedScenery merges it on a worker the first time the level is switched on
// with a renderer attached; each chunk becomes one object with one renderer. Headless
// nothing is merged.
#include <string_view>

#include "content/kit/SceneryBatch.h"
#include "platform/render/ChunkedScenery.h"

namespace kl::content::kit {

// Large: on software GL each draw costs about what a few thousand vertices do, and the
// fog hides what a coarse cull lets through (level 20: 186 chunks of 48 m drew at half
// the frame rate of 128 m ones).
inline constexpr float kChunkSize = 128;

// Whether a level is seen at night: the stored mode says so, or, with no mode chosen
// (or one the game does not know), the level is designed at night.
bool IsNight(std::string_view mode, std::string_view look);

// Gives `root` the merged drawing of `batch`. The mode is chosen before the level loads
// and stays for the scene: street lights' pools are left out unless it is night, since
// a see-through pool costs its pixels even where it shows nothing.
ChunkedScenery* AddLevelScenery(GameObject* root, SceneryBatch batch, std::string_view look);

}  // namespace kl::content::kit
