/*
 * Opens one SDL window with an OpenGL context and turns SDL's event queue into calls to two
 * listeners. Create makes the video subsystem, the window and the context in that order; the
 * destructor undoes them in reverse. PumpEvents passes each queued event to Handle, which updates
 * the focus, minimised and quit flags, reports changes through Emit and then forwards the raw
 * event to the input listener.
 */
#include "platform/render/Window.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <vector>

#include "platform/engine/Log.h"
#include "platform/render/AppIcon.h"

namespace kl {

std::unique_ptr<Window> Window::Create(const WindowSettings& settings) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    LogError(std::string("window: cannot start video: ") + SDL_GetError());
    return nullptr;
  }
#ifdef __EMSCRIPTEN__
  // WebGL2, which is OpenGL ES 3.0.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
#else
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
#endif
  // Attributes apply to windows and contexts made after them, so they are set before
  // SDL_CreateWindow.
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  // Multisampling happens in the renderer's own framebuffer, so quality can change
  // without making a new window.
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, 0);

  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (settings.resizable) flags |= SDL_WINDOW_RESIZABLE;
  flags |= settings.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
  SDL_Window* window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                        SDL_WINDOWPOS_CENTERED, settings.width, settings.height,
                                        flags);
  if (!window) {
    LogError(std::string("window: cannot create the window: ") + SDL_GetError());
    // Each failure from here on undoes what has succeeded so far, since no Window exists to do it.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  std::vector<uint8_t> icon = DrawAppIcon(64);
  // The surface borrows the icon's pixels, 64 * 4 = 256 bytes to a row, so the vector has to
  // outlive it.
  if (SDL_Surface* surface =
          SDL_CreateRGBSurfaceWithFormatFrom(icon.data(), 64, 64, 32, 64 * 4, SDL_PIXELFORMAT_RGBA32)) {
    SDL_SetWindowIcon(window, surface);  // SDL copies the pixels
    SDL_FreeSurface(surface);
  }
  SDL_GLContext context = SDL_GL_CreateContext(window);
  if (!context) {
    LogError(std::string("window: no OpenGL 3.3 core context: ") + SDL_GetError());
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  // Some servers (Xvfb among them) cannot sync to a display; that is no vsync, not an error.
  bool vsync = settings.vsync && SDL_GL_SetSwapInterval(1) == 0;
  if (!settings.vsync) SDL_GL_SetSwapInterval(0);
  // glGetString needs a current context, which SDL_GL_CreateContext has made this one.
  Log(std::string("window: OpenGL ") + reinterpret_cast<const char*>(glGetString(GL_VERSION)) +
      " on " + reinterpret_cast<const char*>(glGetString(GL_RENDERER)) +
      (vsync ? ", vsync" : ", no vsync"));
  return std::unique_ptr<Window>(new Window(window, context, vsync));
}

Window::Window(SDL_Window* window, void* context, bool vsync)
    : window_(window), context_(context), vsync_(vsync) {}

Window::~Window() {
  SDL_GL_DeleteContext(context_);
  SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool Window::PumpEvents() {
  // The whole queue is drained even after a quit event, and quit_ is never cleared, so once the
  // result is false it stays false.
  SDL_Event event;
  while (SDL_PollEvent(&event)) Handle(event);
  return !quit_;
}

void Window::Handle(const SDL_Event& event) {
  if (event.type == SDL_QUIT) {
    quit_ = true;
    Emit({WindowEventKind::Quit});
  } else if (event.type == SDL_WINDOWEVENT && event.window.windowID == SDL_GetWindowID(window_)) {
    switch (event.window.event) {
      case SDL_WINDOWEVENT_SIZE_CHANGED:
        // The event's own numbers are in window units; the drawable size is asked for instead, so
        // 1280x720 at a scale of 2 reports 2560x1440.
        Emit({WindowEventKind::Resized, Width(), Height()});
        break;
      case SDL_WINDOWEVENT_FOCUS_LOST:
        // The flag changes before Emit, so a listener that asks Focused() gets the new state; the
        // minimised and quit flags follow the same order.
        focused_ = false;
        Emit({WindowEventKind::FocusLost});
        break;
      case SDL_WINDOWEVENT_FOCUS_GAINED:
        focused_ = true;
        Emit({WindowEventKind::FocusGained});
        break;
      case SDL_WINDOWEVENT_MINIMIZED:
        minimised_ = true;
        Emit({WindowEventKind::Minimised});
        break;
      case SDL_WINDOWEVENT_RESTORED:
        // Restored also follows un-maximising; only report coming back from minimised.
        if (minimised_) {
          minimised_ = false;
          Emit({WindowEventKind::Restored});
        }
        break;
      default:
        break;
    }
  }
  // Runs after the window listener, and also for quit and for events of other windows.
  if (input_) input_(event);
}

void Window::Emit(WindowEvent event) {
  if (events_) events_(event);
}

void Window::SwapBuffers() { SDL_GL_SwapWindow(window_); }

int Window::Width() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return w;
}

int Window::Height() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return h;
}

}  // namespace kl
