#pragma once
// The game's icon, drawn in code like the rest of its art: a car on a bend of road on a
// rounded tile. The window shows it, and the build writes it to a PNG for the desktop.
#include <cstdint>
#include <vector>

namespace kl {

// `size` x `size` RGBA pixels, top row first.
std::vector<uint8_t> DrawAppIcon(int size);

}  // namespace kl
