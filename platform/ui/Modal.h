#pragma once
// Marks a dialog as modal: while its object is active, the screen behind it is dimmed
// by `scrim` and takes no pointer presses (a press outside the dialog reaches nothing),
// keyboard selection stays inside it, and the back key (Escape, gamepad B) runs
// `onBack` and is used up for the frame. The topmost active modal in draw order wins.
#include <functional>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/ui/Color.h"

namespace kl {

class Engine;
class GameObject;

class Modal : public Component {
 public:
  Color scrim{0.02f, 0.03f, 0.06f, 0.72f};
  // What the back key does while this dialog is on top; unset: the key is still used
  // up, so nothing behind the dialog reacts to it.
  std::function<void()> onBack;

  // The topmost active modal of the engine's canvases, or nullptr.
  static Modal* Topmost(const Engine& engine);
  // Whether `object` is the modal's object or lies below it.
  bool Contains(const GameObject* object) const;
};

}  // namespace kl
