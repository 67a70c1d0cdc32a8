#pragma once
// A real window and renderer on a private Xvfb with Mesa's software GL, one per test
// process. Tests skip when no X server can be had.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/Renderer.h"
#include "platform/render/VirtualDisplay.h"
#include "platform/render/Window.h"

namespace kl::test {

struct Image {
  int width = 0, height = 0;
  std::vector<uint8_t> rgb;  // top row first
  Vec3 At(int x, int y) const;  // 0..1
};

class GlFixture : public ::testing::Test {
 protected:
  static constexpr int kWidth = 320;
  static constexpr int kHeight = 180;

  void SetUp() override;
  void TearDown() override;
  // Renders `list` and `overlay`, writes a screenshot and reads it back.
  Image Shoot(const RenderList& list, const OverlayBatch& overlay = {});
  std::string TempPath(const std::string& name) const;

  std::unique_ptr<VirtualDisplay> display_;
  std::unique_ptr<Window> window_;
  std::unique_ptr<Renderer> renderer_;
};

Image LoadPng(const std::string& path);
// This process's scratch folder; the fixture removes it after each test.
std::filesystem::path TempDir();
// Colours that differ by more than `tolerance` in any channel.
bool Differs(Vec3 a, Vec3 b, float tolerance = 0.04f);

}  // namespace kl::test
