#pragma once
// Easing curves for tweens: t in 0..1 to progress in 0..1.
namespace kl {

enum class Ease { Linear, OutQuad };

inline float Evaluate(Ease ease, float t) {
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::OutQuad: return t * (2 - t);
  }
  return t;
}

}  // namespace kl
