/*
 * Keeps one uploader pointer for the whole program, without owning it, and hands meshes back only
 * while the same generation is installed.
 */
#include "platform/render/MeshUploader.h"

namespace kl {
namespace {

MeshUploader* installed = nullptr;

}  // namespace

void MeshUploader::Release(MeshId mesh, uint64_t generation) {
  if (installed && installed->generation() == generation && mesh.Valid()) installed->Destroy(mesh);
}

MeshUploader* MeshUploader::Current() { return installed; }
void MeshUploader::Install(MeshUploader* uploader) { installed = uploader; }

}  // namespace kl
