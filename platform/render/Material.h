#pragma once
// A surface: a colour, optionally multiplied by a texture. A colour with alpha below 1
// is drawn blended, after everything opaque.
#include "platform/engine/Math.h"
#include "platform/render/RenderIds.h"

namespace kl {

struct Material {
  Vec4 color{1, 1, 1, 1};
  TextureId texture;  // none: colour alone
  bool Transparent() const { return color.w < 0.999f; }
};

}  // namespace kl
