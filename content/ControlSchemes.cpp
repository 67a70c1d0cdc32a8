#include "content/ControlSchemes.h"

namespace kl::content {

void BuildControlSchemes(GameObject*, GameManager*) {}

}  // namespace kl::content
