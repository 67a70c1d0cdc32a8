#pragma once
// Measures over screenshots that tell a drawn frame from a blank or unchanged one.
#include <cstddef>

#include "tests/platform/render/GlFixture.h"

namespace kl::test {

// Distinct colours among a sparse grid of samples: a blank or single-colour frame has one.
size_t Colours(const Image& png);

}  // namespace kl::test
