#include "tests/platform/render/GlFixture.h"

#include <dlfcn.h>
#include <stb/stb_image.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "platform/engine/MainThreadQueue.h"

// SDL keeps a D-Bus connection for the life of the process; it is not ours to free.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libdbus\n";
}

namespace kl::test {

Vec3 Image::At(int x, int y) const {
  size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 3;
  return {rgb[i] / 255.0f, rgb[i + 1] / 255.0f, rgb[i + 2] / 255.0f};
}

Image LoadPng(const std::string& path) {
  Image image;
  int channels = 0;
  unsigned char* data = stbi_load(path.c_str(), &image.width, &image.height, &channels, 3);
  if (!data) return {};
  image.rgb.assign(data, data + static_cast<size_t>(image.width) * image.height * 3);
  stbi_image_free(data);
  return image;
}

bool Differs(Vec3 a, Vec3 b, float tolerance) {
  return std::fabs(a.x - b.x) > tolerance || std::fabs(a.y - b.y) > tolerance ||
         std::fabs(a.z - b.z) > tolerance;
}

// SDL and GLX unload the X and GL driver libraries when the window closes, and what those
// keep for the process's life then reads as leaked from an unknown module. Pinned, it
// stays reachable from their globals.
void PinDriverLibraries() {
  static bool pinned = [] {
    for (const char* name : {"libX11.so.6", "libGLX_mesa.so.0", "libGL.so.1", "libxcb.so.1",
                             "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"})
      dlopen(name, RTLD_NOW | RTLD_GLOBAL | RTLD_NODELETE);
    return true;
  }();
  (void)pinned;
}

void GlFixture::SetUp() {
  PinDriverLibraries();
  setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
  display_ = VirtualDisplay::Ensure();
  if (!display_) GTEST_SKIP() << "no X server and no Xvfb";
  // Shown, not hidden: an unmapped window's pixels are undefined to read back.
  window_ = Window::Create({.title = "render test", .width = kWidth, .height = kHeight,
                            .resizable = false, .vsync = false});
  if (!window_) GTEST_SKIP() << "no OpenGL 3.3 window on " << display_->Name();
  renderer_ = Renderer::Create(*window_);
  ASSERT_NE(renderer_, nullptr);
}

void GlFixture::TearDown() {
  renderer_.reset();
  window_.reset();
  display_.reset();
  MainThreadQueue::Main().Drain();
  std::error_code ignored;
  std::filesystem::remove_all(TempDir(), ignored);
}

std::filesystem::path TempDir() {
  return std::filesystem::temp_directory_path() / ("kl_render_" + std::to_string(getpid()));
}

std::string GlFixture::TempPath(const std::string& name) const {
  std::filesystem::create_directories(TempDir());
  return (TempDir() / name).string();
}

Image GlFixture::Shoot(const RenderList& list, const OverlayBatch& overlay) {
  window_->PumpEvents();
  renderer_->Render(list, overlay);
  std::string path = TempPath("shot.png");
  renderer_->Screenshot(path);
  renderer_->Present();
  renderer_->WaitForScreenshots();
  return LoadPng(path);
}

}  // namespace kl::test
