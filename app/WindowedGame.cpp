#include "app/WindowedGame.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <thread>

#include "app/AdOverlay.h"
#include "app/GameHost.h"
#include "app/SceneDrawer.h"
#include "app/Script.h"
#include "app/UiDrawer.h"
#include "game/frontend/settings/QualitySwitch.h"
#include "game/frontend/settings/SoundSetting.h"
#include "platform/ads/SimulatedAdNetwork.h"
#include "platform/audio/AudioDevice.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/MainThreadQueue.h"
#include "platform/input/InputSdl.h"
#include "platform/input/InputState.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"
#include "platform/url/UrlOpener.h"
#include "platform/ui/DrawCanvases.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/InputField.h"  // EventSystem holds handles to these
#include "platform/ui/Selectable.h"

namespace kl::app {
namespace {

// A frame longer than this (a stall, a debugger) counts as this long, so physics and
// timers do not leap.
constexpr double kMaxFrameSeconds = 0.1;
constexpr auto kFrameWithoutVsync = std::chrono::microseconds(16667);
constexpr auto kStillPoll = std::chrono::milliseconds(30);

}  // namespace

WindowedGame::WindowedGame(Session& session) : s_(session) {}

WindowedGame::~WindowedGame() {
  s_.engine.SetInputHook({});
  s_.engine.SetDrawHook({});
  s_.host.SetScreenshotter({});
  QualitySwitch::SetApplier({});
  if (renderer_) UiDrawer::ReleaseTextures(*renderer_);
  UrlOpener::SetBackend({});
  input_.reset();  // closes its controllers before their subsystem goes
  if (devices_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_SENSOR);
}

bool WindowedGame::Open() {
  window_ = Window::Create();
  if (!window_) {
    std::fprintf(stderr, "kerbline: cannot open the window (no display or no OpenGL 3.3); try --headless\n");
    return false;
  }
  renderer_ = Renderer::Create(*window_, QualityLevel::Medium);
  if (!renderer_) {
    std::fprintf(stderr, "kerbline: this OpenGL cannot draw the game; try --headless\n");
    return false;
  }
  // The settings panel's quality switch reaches the renderer; its level so far applies now.
  QualitySwitch::SetApplier([r = renderer_.get()](QualityLevel level) { r->SetQuality(level); });
  renderer_->SetQuality(QualitySwitch::qualityLevel());
  scene_ = std::make_unique<SceneDrawer>(*renderer_);
  UrlOpener::UseSystemBrowser();  // headless, links are only traced
  input_ = std::make_unique<InputSdl>(InputState::Main());
  // Controllers and tilt are extras: without their subsystems the keyboard still drives.
  devices_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_SENSOR) == 0;
  if (!devices_) LogWarning(std::string("window: no game controllers or sensors: ") + SDL_GetError());
  input_->OpenDevices();

  window_->SetInputListener([this](const SDL_Event& e) { input_->Handle(e); });
  window_->SetEventListener([this](const WindowEvent& e) { OnWindowEvent(e); });
  SetScreenSize(window_->Width(), window_->Height());
  s_.engine.SetInputHook([this] { BeginFrame(); });
  s_.engine.SetDrawHook([this] { Draw(); });
  s_.host.SetScreenshotter([this](const std::string& file) { return Screenshot(file); });
  return true;
}

void WindowedGame::SetScreenSize(int width, int height) {
  const float w = static_cast<float>(std::max(width, 1)), h = static_cast<float>(std::max(height, 1));
  input_->SetScreenSize(width, height);
  s_.events.SetScreenSize(w, h);
  s_.ads.SetScreenSize(w, h);
}

void WindowedGame::OnWindowEvent(const WindowEvent& event) {
  if (event.kind == WindowEventKind::Resized) SetScreenSize(event.width, event.height);
  UpdateStandingStill();
}

void WindowedGame::UpdateStandingStill() {
  const bool still = window_->Minimised() || !window_->Focused();
  if (still == still_) return;
  still_ = still;
  if (!s_.audio) return;
  if (still) s_.audio->PauseAll();
  else s_.audio->ResumeAll();
}

void WindowedGame::BeginFrame() {
  InputState& input = InputState::Main();
  input.BeginFrame(s_.engine.unscaledDeltaTime());
  s_.network.Advance(s_.engine.unscaledDeltaTime());
  if (input.KeyDown("f3")) renderer_->SetFrameStatsVisible(!renderer_->FrameStatsVisible());
  // An advert on screen takes the pointer; the interface under it sees nothing.
  if (!s_.ads.Process(input)) s_.events.Process(input);
  if (s_.scripted) s_.runner.BeginFrame();
}

void WindowedGame::Draw() {
  scene_->Fill(s_.engine, list_);
  overlay_.Clear();
  const int w = window_->Width(), h = window_->Height();
  UiDrawer drawer(overlay_, renderer_->Text(), renderer_.get());
  ui::DrawCanvases(s_.engine, drawer, static_cast<float>(w), static_cast<float>(h));
  s_.ads.Draw(overlay_, renderer_->Text());
  renderer_->Render(list_, overlay_);
}

std::string WindowedGame::Screenshot(const std::string& file) {
  renderer_->Screenshot(file, [](bool ok, const std::string& path) {
    if (!ok) LogError("screenshot: cannot write '" + path + "'");
  });
  return {};
}

void WindowedGame::FollowSoundSetting(Clock::time_point now) {
  if (!s_.audio || now < nextSoundCheck_) return;
  nextSoundCheck_ = now + std::chrono::seconds(1);
  s_.audio->setMuted(!SoundSetting::IsOn());
}

bool WindowedGame::Step(double seconds) {
  if (!window_->PumpEvents()) return false;
  if (still_) return true;
  s_.engine.Tick(std::clamp(seconds, 0.0, kMaxFrameSeconds));
  renderer_->Present();
  return true;
}

int WindowedGame::Run() {
  Clock::time_point last = Clock::now();
  long long frame = 0;
  while (!s_.engine.quitRequested()) {
    if (s_.options.frames >= 0 && frame >= s_.options.frames) break;
    const Clock::time_point now = Clock::now();
    FollowSoundSetting(now);
    const unsigned long long before = s_.engine.frameCount();
    if (!Step(std::chrono::duration<double>(now - last).count())) break;
    if (s_.engine.frameCount() == before) {
      // No time passes while nobody is looking: the frame after coming back is short.
      std::this_thread::sleep_for(kStillPoll);
      last = Clock::now();
      continue;
    }
    last = now;
    ++frame;
    if (s_.scripted && s_.runner.finished()) break;
    if (!window_->HasVsync()) std::this_thread::sleep_until(now + kFrameWithoutVsync);
  }
  if (!s_.options.screenshot.empty()) {
    // The back buffer is gone after Present, so the last frame is drawn once more.
    Draw();
    Screenshot(s_.options.screenshot);
  }
  renderer_->WaitForScreenshots();
  MainThreadQueue::Main().Drain();  // reports a screenshot that could not be written
  return s_.runner.exitCode();
}

}  // namespace kl::app
