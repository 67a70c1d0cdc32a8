#pragma once
// Pictures of the line-up's vehicles drawn from their own 3D models, for the garage's
// detail panel and the level-complete panel: each is kept in the interface's picture
// store under its record's sprite name ("vehicles/City Hatch"), the name the garage
// and the results already show. Only a window has a renderer to make them, the first
// time it draws the name: headless none is made and the names draw nothing, as before.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderList.h"

namespace kl::content {

inline constexpr int kVehiclePictureWidth = 360;
inline constexpr int kVehiclePictureHeight = 180;

// Draws the parts (as the scene would) from the camera in the light into a picture of
// width x height: RGBA, top row first; empty when it could not.
using PictureDraw = std::function<std::vector<uint8_t>(const std::vector<const MeshRenderer*>& parts,
                                                       const Camera& camera, const DirectionalLight& light,
                                                       int width, int height)>;

// The picture of the line-up vehicle whose sprite is `sprite`: its model built out of
// sight, seen from the front three-quarters in the day light, stored under that name;
// the model is gone again at the end of the frame. False when no vehicle has that
// sprite (or nothing was drawn).
bool MakeVehiclePicture(std::string_view sprite, const PictureDraw& draw);

// The shown parts of a model: enabled renderers whose objects are switched on up to
// `root` (itself left out, so a model kept switched off still counts).
std::vector<const MeshRenderer*> ShownParts(const GameObject& root);

// A camera looking at the parts from in front and to the side, a little above, near
// enough that all of them just fill a picture of that aspect (width over height).
Camera ThreeQuarterView(const std::vector<const MeshRenderer*>& parts, float aspect);

// The day's sun from over the camera's shoulder, so the faces it sees are lit.
DirectionalLight PictureLight(const Camera& camera);

}  // namespace kl::content
