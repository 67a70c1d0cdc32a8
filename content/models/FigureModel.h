#pragma once
// The on-foot firefighter, built in code: boots, legs hung from the hips, a jacket with
// reflective bands, arms hung from the shoulders, a head under a helmet. Origin between
// the feet, facing +Z. On an object that walks (a character controller) the limbs swing
// with its steps; the hose holder stands with both arms forward on the hose.
#include "platform/engine/GameObject.h"
#include "platform/ui/Color.h"

namespace kl::content {

enum class FigurePose { Walking, HoldingHose };

struct BuiltFigure {
  GameObject* model = nullptr;
  GameObject* leftLeg = nullptr;  // each limb's pivot: its hip or shoulder
  GameObject* rightLeg = nullptr;
  GameObject* leftArm = nullptr;
  GameObject* rightArm = nullptr;
};

BuiltFigure AddFigureModel(GameObject* root, Color jacket, FigurePose pose = FigurePose::Walking);

}  // namespace kl::content
