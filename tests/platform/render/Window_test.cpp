/*
 * Drives a real SDL window through its event pump and checks what its two listeners and its state
 * getters report. Synthetic events are pushed onto SDL's queue, and PumpEvents then hands them
 * out. Resizing goes through the window system instead, so that test has to wait for the answer.
 * The last test replaces the fixture's window with one that asks for vsync.
 */
#include "platform/render/Window.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "tests/platform/render/GlFixture.h"

namespace kl::test {
namespace {

using WindowTest = GlFixture;

SDL_Event WindowEventOf(SDL_Window* window, Uint8 kind) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.windowID = SDL_GetWindowID(window);
  e.window.event = kind;
  return e;
}

TEST_F(WindowTest, PumpReportsWindowEventsAndPassesEverythingToInput) {
  std::vector<WindowEventKind> seen;
  std::vector<Uint32> raw;
  window_->SetEventListener([&](const WindowEvent& e) { seen.push_back(e.kind); });
  window_->SetInputListener([&](const SDL_Event& e) { raw.push_back(e.type); });
  window_->PumpEvents();  // whatever the server sent on mapping
  // Events from the window's creation are dropped here, so the exact comparisons below see only
  // the pushed ones.
  seen.clear();
  raw.clear();

  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.sym = SDLK_F3;
  for (SDL_Event e : {WindowEventOf(window_->Native(), SDL_WINDOWEVENT_FOCUS_LOST),
                      WindowEventOf(window_->Native(), SDL_WINDOWEVENT_MINIMIZED),
                      WindowEventOf(window_->Native(), SDL_WINDOWEVENT_RESTORED),
                      WindowEventOf(window_->Native(), SDL_WINDOWEVENT_RESTORED),  // not minimised
                      WindowEventOf(window_->Native(), SDL_WINDOWEVENT_FOCUS_GAINED), key})
    SDL_PushEvent(&e);
  EXPECT_TRUE(window_->PumpEvents());
  // Six events go in and four come out: the second restore changes nothing, and the key press is
  // no window event. The input listener still gets all six.
  EXPECT_EQ(seen, (std::vector{WindowEventKind::FocusLost, WindowEventKind::Minimised,
                               WindowEventKind::Restored, WindowEventKind::FocusGained}));
  EXPECT_EQ(raw.size(), 6u);
  EXPECT_EQ(raw.back(), static_cast<Uint32>(SDL_KEYDOWN));
  EXPECT_TRUE(window_->Focused());
  EXPECT_FALSE(window_->Minimised());

  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  EXPECT_FALSE(window_->PumpEvents());
  EXPECT_EQ(seen.back(), WindowEventKind::Quit);
  EXPECT_TRUE(window_->QuitRequested());
}

TEST_F(WindowTest, ResizeReportsTheNewSizeAndTheFrameFollows) {
  std::vector<WindowEvent> seen;
  window_->SetEventListener([&](const WindowEvent& e) { seen.push_back(e); });
  SDL_SetWindowSize(window_->Native(), 400, 240);
  // The X server answers asynchronously; give it a few pumps.
  for (int i = 0; i < 50 && window_->Width() != 400; ++i) {
    // Waits at most 50 times 10 ms, half a second, and stops as soon as the width has changed.
    SDL_Delay(10);
    window_->PumpEvents();
  }
  window_->PumpEvents();
  ASSERT_EQ(window_->Width(), 400);
  bool reported = false;
  for (const WindowEvent& e : seen)
    reported |= e.kind == WindowEventKind::Resized && e.width == 400 && e.height == 240;
  EXPECT_TRUE(reported);
  // An empty render list is enough, as only the size of the captured frame matters.
  Image shot = Shoot(RenderList{});
  EXPECT_EQ(shot.width, 400);
  EXPECT_EQ(shot.height, 240);
}

TEST_F(WindowTest, VsyncUnsupportedIsNotAnError) {
  // Asking for vsync where the server cannot do it still gives a working window.
  renderer_.reset();
  // The renderer has to go before the window it draws to.
  window_.reset();
  auto window = Window::Create({.width = 64, .height = 64, .vsync = true});
  ASSERT_NE(window, nullptr);
  EXPECT_NE(Renderer::Create(*window), nullptr);
}

}  // namespace
}  // namespace kl::test
