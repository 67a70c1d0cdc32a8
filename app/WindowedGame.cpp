#include "app/WindowedGame.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "app/AdOverlay.h"
#include "app/GameHost.h"
#include "app/SceneDrawer.h"
#include "app/Script.h"
#include "app/UiDrawer.h"
#ifdef __EMSCRIPTEN__
#include "app/WebFrame.h"
#endif
#include "content/vehicles/GaragePictures.h"
#include "content/LevelDressing.h"
#include "content/kit/KitGpu.h"
#include "game/frontend/settings/DisplaySoundPage.h"
#include "platform/ads/SimulatedAdNetwork.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/GeneratedSound.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/MainThreadQueue.h"
#include "platform/input/InputSdl.h"
#include "platform/input/InputState.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/PictureRenderer.h"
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
#ifndef __EMSCRIPTEN__  // the browser paces the web build
constexpr auto kFrameWithoutVsync = std::chrono::microseconds(16667);
constexpr auto kStillPoll = std::chrono::milliseconds(30);
#endif

// The window as the player left it: Display.Width/Height in window points, Display.X/Y,
// Display.Fullscreen (1: desktop fullscreen, toggled by F11 or the display page).
WindowSettings StoredWindow() {
  WindowSettings settings;
  const int w = PlayerPrefs::GetInt("Display.Width", 0), h = PlayerPrefs::GetInt("Display.Height", 0);
  // A size from another monitor or a broken file: the default rather than a sliver.
  if (w >= 640 && h >= 360 && w <= 16384 && h <= 16384) {
    settings.width = w;
    settings.height = h;
  }
  return settings;
}

bool StoredFullscreen() { return PlayerPrefs::GetInt("Display.Fullscreen", 0) == 1; }

}  // namespace

WindowedGame::WindowedGame(Session& session) : s_(session) {}

WindowedGame::~WindowedGame() {
  content::StopPreparingLevelWorlds();  // its worker started in Open
  if (window_) {
    RememberPlace();
    PlayerPrefs::Save();
  }
  s_.engine.SetInputHook({});
  s_.engine.SetDrawHook({});
  s_.host.SetScreenshotter({});
  UrlOpener::SetHandler({});
  content::kit::KitGpu::Detach();
  if (renderer_) UiDrawer::ReleaseTextures(*renderer_);
  input_.reset();  // closes its controllers before their subsystem goes
  if (devices_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_SENSOR);
}

bool WindowedGame::Open() {
  if (const char* mark = std::getenv("KERBLINE_FRAME_MARK")) {
    marking_ = true;
    markButton_ = mark;
  }
  // The levels' sound clips and worlds are made meanwhile, off this thread, so the first
  // switch to a level does not make them in its frame.
  PrepareSharedSounds();
  content::PrepareLevelWorlds();
  content::kit::KitGpu::PrepareTextures();  // while the window opens
  WindowSettings place = StoredWindow();
  const bool videoUp = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
  if (videoUp && StoredFullscreen()) {
    // Opened at the desktop's size, so going fullscreen needs no resize of the drawing.
    SDL_DisplayMode desktop{};
    if (SDL_GetDesktopDisplayMode(0, &desktop) == 0 && desktop.w > 0 && desktop.h > 0) {
      place.width = desktop.w;
      place.height = desktop.h;
    }
  }
  window_ = Window::Create(place);
  if (videoUp) SDL_QuitSubSystem(SDL_INIT_VIDEO);  // the window holds its own use of it
  if (!window_) {
    std::fprintf(stderr, "kerbline: cannot open the window (no display or no OpenGL 3.3); try --headless\n");
    return false;
  }
  renderer_ = Renderer::Create(*window_, quality_);
  if (!renderer_) {
    std::fprintf(stderr, "kerbline: this OpenGL cannot draw the game; try --headless\n");
    return false;
  }
  renderer_->SetRenderScale(DisplaySoundPage::RenderScale());  // the stored scale from the first frame
  scene_ = std::make_unique<SceneDrawer>(*renderer_);
  // The scenery kit uploads its models and the environments' looks through it.
  content::kit::KitGpu::Attach(*renderer_, list_);
  input_ = std::make_unique<InputSdl>(InputState::Main());
  // Controllers and tilt are extras: without their subsystems the keyboard still drives.
  devices_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_SENSOR) == 0;
  if (!devices_) LogWarning(std::string("window: no game controllers or sensors: ") + SDL_GetError());
  input_->OpenDevices();

  if (PlayerPrefs::HasKey("Display.X") && PlayerPrefs::HasKey("Display.Y") && !StoredFullscreen())
    SDL_SetWindowPosition(window_->Native(), PlayerPrefs::GetInt("Display.X"), PlayerPrefs::GetInt("Display.Y"));
  if (StoredFullscreen()) {
    fullscreen_ = true;  // the window's size now is the desktop's, not the one to keep
    SetFullscreen(true);
  }
  window_->SetInputListener([this](const SDL_Event& e) {
    if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_MOVED) RememberPlace();
    if (s_.audio) s_.audio->HandleEvent(e);  // sound outputs plugged in or pulled out
    input_->Handle(e);
  });
  window_->SetEventListener([this](const WindowEvent& e) { OnWindowEvent(e); });
  SetScreenSize(window_->Width(), window_->Height());
  s_.engine.SetInputHook([this] { BeginFrame(); });
  s_.engine.SetDrawHook([this] { Draw(); });
  s_.host.SetScreenshotter([this](const std::string& file) { return Screenshot(file); });
  // Store pages and the rate-us and privacy links open in the desktop's own handler.
  UrlOpener::SetHandler([](std::string_view link) {
    if (SDL_OpenURL(std::string(link).c_str()) != 0) LogWarning(std::string("window: cannot open a link: ") + SDL_GetError());
  });
  return true;
}

void WindowedGame::SetScreenSize(int width, int height) {
  const float w = static_cast<float>(std::max(width, 1)), h = static_cast<float>(std::max(height, 1));
  input_->SetScreenSize(width, height);
  int pointsW = 0, pointsH = 0;
  SDL_GetWindowSize(window_->Native(), &pointsW, &pointsH);
  if (pointsW > 0 && pointsH > 0)
    input_->SetPointScale(static_cast<float>(width) / static_cast<float>(pointsW),
                          static_cast<float>(height) / static_cast<float>(pointsH));
  s_.events.SetScreenSize(w, h);
  s_.ads.SetScreenSize(w, h);
  s_.host.SetScreenSize(w, h);
}

void WindowedGame::OnWindowEvent(const WindowEvent& event) {
  if (event.kind == WindowEventKind::Resized) {
    SetScreenSize(event.width, event.height);
    RememberPlace();
  }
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
  s_.BeginFrame();
  if (InputState::Main().KeyDown("f3")) renderer_->SetFrameStatsVisible(!renderer_->FrameStatsVisible());
  if (InputState::Main().KeyDown("f11")) {
    PlayerPrefs::SetInt("Display.Fullscreen", fullscreen_ ? 0 : 1);
    PlayerPrefs::Save();
  }
  // The display page writes the choice; the window follows whichever changed it.
  if (StoredFullscreen() != fullscreen_) SetFullscreen(!fullscreen_);
  renderer_->SetRenderScale(DisplaySoundPage::RenderScale());  // as the display page steps it
}

void WindowedGame::SetFullscreen(bool on) {
  if (on && !fullscreen_) RememberPlace();
  // Desktop fullscreen: the desktop's own mode, so switching is quick and the other
  // screens keep theirs.
  if (SDL_SetWindowFullscreen(window_->Native(), on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    LogWarning(std::string("window: cannot switch fullscreen: ") + SDL_GetError());
    PlayerPrefs::SetInt("Display.Fullscreen", fullscreen_ ? 1 : 0);
    return;
  }
  if (!on && fullscreen_) {
    const WindowSettings place = StoredWindow();  // back to the windowed size kept
    SDL_SetWindowSize(window_->Native(), place.width, place.height);
  }
  fullscreen_ = on;
  SetScreenSize(window_->Width(), window_->Height());
}

void WindowedGame::RememberPlace() {
  // A fullscreen window's size is the desktop's: the windowed place is what is kept.
  if (fullscreen_ || (SDL_GetWindowFlags(window_->Native()) & (SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED))) return;
  int x = 0, y = 0, w = 0, h = 0;
  SDL_GetWindowPosition(window_->Native(), &x, &y);
  SDL_GetWindowSize(window_->Native(), &w, &h);
  PlayerPrefs::SetInt("Display.X", x);
  PlayerPrefs::SetInt("Display.Y", y);
  PlayerPrefs::SetInt("Display.Width", w);
  PlayerPrefs::SetInt("Display.Height", h);
}

void WindowedGame::Draw() {
  if (marking_) {
    // What this frame shows: a scene switch comes after the drawing.
    float x = 0, y = 0;
    markedScene_ = s_.engine.activeSceneName();
    markedReady_ = !markButton_.empty() && s_.host.Locate(markButton_, x, y).empty();
  }
  // A full-screen advert is opaque: the scene under it is not drawn, only the interface
  // (its texts stay cached) and the advert.
  const bool hidden = s_.ads.Showing();
  if (!hidden) scene_->Fill(s_.engine, list_);
  overlay_.Clear();
  const int w = window_->Width(), h = window_->Height();
  UiDrawer drawer(overlay_, renderer_->Text(), renderer_.get());
  drawer.CollectMissingPictures(&missingPictures_);
  ui::DrawCanvases(s_.engine, drawer, static_cast<float>(w), static_cast<float>(h));
  s_.ads.Draw(overlay_, renderer_->Text());
  renderer_->Render(hidden ? hiddenScene_ : list_, overlay_);
}

// The vehicles' pictures for the garage and the results, drawn from their models when
// they are first shown: a few milliseconds in the frame after a panel opens, rather
// than every vehicle's at start-up, before the menu takes a click.
void WindowedGame::MakeMissingPictures() {
  const content::PictureDraw draw = [this](const std::vector<const MeshRenderer*>& parts, const Camera& camera,
                                           const DirectionalLight& light, int width, int height) {
    RenderList list;
    list.camera = camera;
    list.light = light;
    for (const MeshRenderer* part : parts) scene_->Add(*part, list);
    return PictureRenderer::Draw(*renderer_, list, width, height);
  };
  for (const std::string& sprite : missingPictures_)
    if (triedPictures_.insert(sprite).second) content::MakeVehiclePicture(sprite, draw);
  missingPictures_.clear();
}

std::string WindowedGame::Screenshot(const std::string& file) {
  renderer_->Screenshot(file, [](bool ok, const std::string& path) {
    if (!ok) LogError("screenshot: cannot write '" + path + "'");
  });
  return {};
}

void WindowedGame::SetQuality(QualityLevel level) {
  quality_ = level;
  if (renderer_) renderer_->SetQuality(level);
}

bool WindowedGame::Step(double seconds) {
  const Clock::time_point start = Clock::now();
  if (!window_->PumpEvents()) return false;
  if (still_) return true;
  const double frame = std::clamp(seconds, 0.0, kMaxFrameSeconds);
  // From the second frame, so the splash is up first: a step a frame while the splash
  // holds, which leaves time to spare in its paced frames.
  if (warming_ && s_.engine.frameCount() > 0) warming_ = renderer_->WarmUpStep();
  if (!missingPictures_.empty()) MakeMissingPictures();
  // Ads: under a full-screen advert the game stands still; the advert is drawn over it.
  if (s_.ads.HoldsGame(s_, frame)) {
    Draw();
  } else {
    s_.engine.Tick(frame);
  }
  renderer_->Present();
  if (marking_) MarkFrame(start);
  return true;
}

// "frame: N MS ready|- SCENE": the frame's number, what it took from its events to its
// present, whether the marked button is shown and takes a click (as drawn, and still
// after the frame, where the next frame's press lands), the scene drawn.
void WindowedGame::MarkFrame(Clock::time_point start) {
  const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  float x = 0, y = 0;
  const bool ready = markedReady_ && s_.engine.activeSceneName() == markedScene_ &&
                     s_.host.Locate(markButton_, x, y).empty();
  std::printf("frame: %llu %.3f %s %s\n", s_.engine.frameCount(), ms, ready ? "ready" : "-", markedScene_.c_str());
  std::fflush(stdout);
}

int WindowedGame::Run() {
  Clock::time_point last = Clock::now();
  long long frame = 0;
  while (!s_.engine.quitRequested()) {
    if (s_.options.frames >= 0 && frame >= s_.options.frames) break;
    const Clock::time_point now = Clock::now();
    const unsigned long long before = s_.engine.frameCount();
    if (!Step(std::chrono::duration<double>(now - last).count())) break;
    if (s_.engine.frameCount() == before && !s_.ads.Showing()) {  // ads: an advert's frames count
      // No time passes while nobody is looking: the frame after coming back is short.
#ifdef __EMSCRIPTEN__
      WaitForAnimationFrame();
#else
      std::this_thread::sleep_for(kStillPoll);
#endif
      last = Clock::now();
      continue;
    }
    last = now;
    ++frame;
    if (s_.scripted && s_.runner.finished()) break;
#ifdef __EMSCRIPTEN__
    WaitForAnimationFrame();  // the browser's pace, synced to its display
#else
    if (!window_->HasVsync()) std::this_thread::sleep_until(now + kFrameWithoutVsync);
#endif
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
