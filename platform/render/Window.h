#pragma once
// The game window: SDL2 with an OpenGL 3.3 core context whose functions libepoxy loads.
// Main thread only. PumpEvents() once per frame turns SDL's events into the few window
// events the engine cares about and passes every event, raw, to the input listener.
#include <functional>
#include <memory>
#include <string>

typedef struct SDL_Window SDL_Window;
union SDL_Event;

namespace kl {

struct WindowSettings {
  std::string title = "Kerbline";
  int width = 1280;
  int height = 720;
  bool resizable = true;
  bool vsync = true;
  bool hidden = false;  // tests and benchmarks draw without showing a window
};

enum class WindowEventKind { Quit, Resized, FocusLost, FocusGained, Minimised, Restored };

struct WindowEvent {
  WindowEventKind kind;
  int width = 0;  // Resized: the new drawable size in pixels
  int height = 0;
};

class Window {
 public:
  using EventListener = std::function<void(const WindowEvent&)>;
  using InputListener = std::function<void(const SDL_Event&)>;

  // Null, with a log line, when there is no display or no OpenGL 3.3.
  static std::unique_ptr<Window> Create(const WindowSettings& settings = {});
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  void SetEventListener(EventListener listener) { events_ = std::move(listener); }
  void SetInputListener(InputListener listener) { input_ = std::move(listener); }
  // Handles everything waiting; false once the player asked to quit.
  bool PumpEvents();
  void SwapBuffers();

  // Drawable size in pixels (differs from the window size on high-DPI screens).
  int Width() const;
  int Height() const;
  bool HasVsync() const { return vsync_; }
  bool Focused() const { return focused_; }
  bool Minimised() const { return minimised_; }
  bool QuitRequested() const { return quit_; }
  SDL_Window* Native() const { return window_; }

 private:
  Window(SDL_Window* window, void* context, bool vsync);
  void Handle(const SDL_Event& event);
  void Emit(WindowEvent event);

  SDL_Window* window_;
  void* context_;  // SDL_GLContext
  bool vsync_;
  bool focused_ = true;
  bool minimised_ = false;
  bool quit_ = false;
  EventListener events_;
  InputListener input_;
};

}  // namespace kl
