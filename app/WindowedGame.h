#pragma once
// The game in a window. Each frame: window and input events, then one engine frame of
// the real time that passed (clamped), whose input hook feeds input, the ad network's
// clock, the interface's pointers and the script, and whose draw hook draws the scene,
// the interface and the adverts. While the window is minimised or out of focus the
// game stands still: no frames, no time, sound paused.
//
// The window knows nothing of the game's settings: the game tells it. Its sound switch
// mutes the device the game's sources play on (Session::audio, installed by RunGame),
// and RunGame hands its quality switch's choices to SetQuality.
#include <chrono>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/Session.h"
#include "platform/render/OverlayBatch.h"
#include "platform/render/Quality.h"
#include "platform/render/RenderList.h"

namespace kl {
class InputSdl;
class Renderer;
class Window;
struct WindowEvent;
}  // namespace kl

namespace kl::app {

class SceneDrawer;

class WindowedGame {
 public:
  explicit WindowedGame(Session& session);
  ~WindowedGame();
  WindowedGame(const WindowedGame&) = delete;
  WindowedGame& operator=(const WindowedGame&) = delete;

  // False, with a message, when there is no display or no usable OpenGL.
  bool Open();
  // Runs until the player or the script quits; returns the exit code.
  int Run();
  // One frame of `seconds`: events, then, unless the game stands still, an engine frame
  // drawn and shown. False once the window was closed. Run paces it; benchmarks call it.
  bool Step(double seconds);
  bool StandingStill() const { return still_; }
  // The drawing quality from now on; before Open, the quality the renderer starts with.
  void SetQuality(QualityLevel level);

 private:
  void SetFullscreen(bool on);
  // Stores the windowed size and position for the next start.
  void RememberPlace();
  using Clock = std::chrono::steady_clock;

  void OnWindowEvent(const WindowEvent& event);
  void SetScreenSize(int width, int height);
  void BeginFrame();  // the engine's input hook
  void Draw();        // the engine's draw hook
  void UpdateStandingStill();
  void MakeMissingPictures();
  std::string Screenshot(const std::string& file);
  void MarkFrame(Clock::time_point start);

  Session& s_;
  std::unique_ptr<Window> window_;
  std::unique_ptr<Renderer> renderer_;
  std::unique_ptr<InputSdl> input_;
  std::unique_ptr<SceneDrawer> scene_;
  RenderList list_;
  RenderList hiddenScene_ = [] {  // what is drawn under a full-screen advert: nothing
    RenderList list;
    list.light.shadows = false;
    return list;
  }();
  OverlayBatch overlay_;
  bool still_ = false;
  bool fullscreen_ = false;
  bool warming_ = true;  // the renderer's warm-up, behind the splash
  // Vehicles' pictures the last frame drew without, made before the next one; each
  // name is tried once.
  std::vector<std::string> missingPictures_;
  std::set<std::string> triedPictures_;
  bool devices_ = false;  // the controller and sensor subsystems are ours to close
  QualityLevel quality_ = QualityLevel::Medium;
  // $KERBLINE_FRAME_MARK: a line on stdout after every frame shown (start-up and frame
  // benchmarks read it), saying whether the button at that path takes a click.
  bool marking_ = false;
  std::string markButton_;
  std::string markedScene_;  // as the frame was drawn
  bool markedReady_ = false;
};

}  // namespace kl::app
