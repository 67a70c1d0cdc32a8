#pragma once
// The web build draws with WebGL2, whose functions Emscripten links directly: the
// renderer's OpenGL 3.3 subset is OpenGL ES 3.0, so its header stands in for libepoxy's.
#include <GLES3/gl3.h>
