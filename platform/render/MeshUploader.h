#pragma once
// Where scene components get their meshes drawn: the windowed game installs one that
// uploads to its renderer and names the materials a mesh may be drawn with, by slot.
// Headless nothing is installed and the components upload nothing. A renderer attached
// later has another generation: a mesh of an earlier one is never released to it.
#include <cstdint>

#include "platform/render/MeshData.h"
#include "platform/render/RenderIds.h"

namespace kl {

class MeshUploader {
 public:
  virtual ~MeshUploader() = default;
  virtual MeshId Upload(const MeshData& mesh) = 0;
  virtual MaterialId material(uint8_t slot) const = 0;
  virtual uint64_t generation() const = 0;

  // Gives `mesh` back if the installed uploader is the generation that made it.
  static void Release(MeshId mesh, uint64_t generation);
  static MeshUploader* Current();
  static void Install(MeshUploader* uploader);

 protected:
  virtual void Destroy(MeshId mesh) = 0;
};

}  // namespace kl
