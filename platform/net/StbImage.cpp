// stb's picture decoder and encoder, compiled with the flags of the build that includes
// this file: the fuzz target and the sanitizer builds, so that coverage and the
// sanitizers see inside them (the system's shared library is not instrumented). Other
// builds link that library instead.
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>
