#pragma once
// Where textures are made: the renderer, or a fake in tests. Kept to two calls so the
// text renderer and the image cache can make textures without knowing about OpenGL.
#include <cstdint>

#include "platform/render/RenderIds.h"

namespace kl {

class TextureStore {
 public:
  virtual ~TextureStore() = default;
  // `rgba` holds width*height*4 bytes, top row first. Returns none on failure.
  virtual TextureId CreateTexture(int width, int height, const uint8_t* rgba) = 0;
  virtual void DestroyTexture(TextureId texture) = 0;
};

}  // namespace kl
