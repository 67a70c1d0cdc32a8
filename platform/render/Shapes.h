#pragma once
// Meshes built in code, so the game needs no model files. Sizes are in metres; every
// shape is centred on its local origin unless said otherwise.
#include <array>

#include "platform/render/MeshData.h"

namespace kl {

// A car made of parts the game moves on their own: the wheels spin and steer.
// Origin on the ground under the car's centre, forward +Z.
struct CarShape {
  MeshData body;
  MeshData cabin;
  MeshData wheel;  // axle along X, centred on the wheel's hub
  // Hub positions in the car's space: front left, front right, rear left, rear right.
  std::array<Vec3, 4> wheelPositions;
};

class Shapes {
 public:
  static MeshData Box(Vec3 size = Vec3::One());
  // Axis along Y.
  static MeshData Cylinder(float radius = 0.5f, float height = 1.0f, int segments = 24);
  // Lies in XZ facing +Y; the texture repeats `uvRepeat` times across it.
  static MeshData Plane(float width = 10.0f, float depth = 10.0f, float uvRepeat = 1.0f);
  static MeshData Sphere(float radius = 0.5f, int rings = 12, int segments = 24);
  static CarShape Car();
  // A 1.8 m figure with its origin between its feet, facing +Z.
  static MeshData Character();
};

}  // namespace kl
