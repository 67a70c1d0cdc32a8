#include "tests/platform/render/GlFixture.h"

#include <stb/stb_image.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "platform/engine/MainThreadQueue.h"

// Mesa, SDL and the X libraries keep process-lifetime allocations that are not ours.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libGLX_mesa\nleak:libGLX\nleak:libgallium\nleak:swrast_dri\nleak:libLLVM\n"
         "leak:libX11\nleak:libxcb\nleak:libSDL2\nleak:libdbus\nleak:libfontconfig\n"
         "leak:libglapi\nleak:dri\n";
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

void GlFixture::SetUp() {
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
}

std::string GlFixture::TempPath(const std::string& name) const {
  auto dir = std::filesystem::temp_directory_path() /
             ("kl_render_" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  return (dir / name).string();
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
