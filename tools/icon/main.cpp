// Writes the game's icon as a PNG for the desktop entry: kerbline_icon SIZE FILE.
#include <cstdio>
#include <cstdlib>

#include <stb/stb_image_write.h>

#include "platform/render/AppIcon.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: kerbline_icon SIZE FILE\n");
    return 2;
  }
  const int size = std::atoi(argv[1]);
  if (size < 16 || size > 1024) {
    std::fprintf(stderr, "kerbline_icon: SIZE is 16 to 1024\n");
    return 2;
  }
  const auto rgba = kl::DrawAppIcon(size);
  if (!stbi_write_png(argv[2], size, size, 4, rgba.data(), size * 4)) {
    std::fprintf(stderr, "kerbline_icon: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
