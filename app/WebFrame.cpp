#include "app/WebFrame.h"

#include <emscripten.h>
#include <emscripten/em_js.h>

// The loop stays a loop: Asyncify saves the few frames below it on the stack while
// the browser runs, so start-up and shut-down are the desktop build's, destructors and
// exit code included.
EM_ASYNC_JS(void, kl_wait_animation_frame, (), {
  await new Promise(resolve => requestAnimationFrame(resolve));
});

namespace kl::app {

void WaitForAnimationFrame() { kl_wait_animation_frame(); }

}  // namespace kl::app
