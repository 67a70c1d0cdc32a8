#pragma once
// A top-down picture of a level's layout built from interface shapes: its roads fitted
// into the given place, the start as a white dot and each goal as a flag.
#include "content/LevelData.h"
#include "content/Ui.h"

namespace kl::content {

GameObject* LevelThumbnail(GameObject* parent, const LevelData& level, Place place);
// Each time `holder` comes on it shows the thumbnail of the stored level (made the
// first time that level is shown): loading covers picture the level being loaded.
void ShowsStoredLevelThumbnail(GameObject* holder, Place place);

}  // namespace kl::content
