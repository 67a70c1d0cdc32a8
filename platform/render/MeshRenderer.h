#pragma once
// Makes an object visible: one of the built-in shapes (or a mesh the game uploaded)
// in a colour, placed in the object's space. Pure data: scenes add it without a
// window, and the windowed game turns every active one into a draw item each frame.
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/render/RenderIds.h"

namespace kl {

// The shapes of Shapes.h, each built once per renderer and shared by every object.
enum class MeshShape {
  Custom,     // `mesh` below
  Box,        // unit cube
  Cylinder,   // radius 0.5, height 1, axis along Y
  Sphere,     // radius 0.5
  CarBody,    // the parts of Shapes::Car, at their own size
  CarCabin,
  CarWheel,
  Character,  // 1.8 m figure, origin between its feet
};

class MeshRenderer : public Component {
 public:
  MeshShape shape = MeshShape::Box;
  MeshId mesh;               // for MeshShape::Custom
  Vec3 size = Vec3::One();   // scales the shape, in the object's space
  Vec3 center{};             // where the shape's origin sits, in the object's space
  Vec4 color{1, 1, 1, 1};    // alpha below 1 draws it see-through
  MaterialId material;       // set: used instead of `color` (a shared, changeable skin)
  // Off for floors and see-through volumes: they shadow nothing.
  bool castsShadow = true;

  // Shape space to world space: the object's transform, then `center` and `size`.
  Mat4 WorldMatrix() const;
};

}  // namespace kl
