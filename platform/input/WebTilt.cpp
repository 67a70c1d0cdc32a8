// The web build's tilt: the page reads the device's motion sensor (gravity included,
// turned to the screen's rotation) and hands it here in units of g, signed as the
// desktop's sensor events are.
#include <emscripten.h>

#include "platform/input/InputState.h"

extern "C" EMSCRIPTEN_KEEPALIVE void kl_web_tilt(float x, float y, float z) {
  kl::InputState::Main().SetAcceleration({x, y, z});
}
