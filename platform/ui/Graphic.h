#pragma once
// Base of everything drawn on a canvas (Image, Text): a colour and whether pointer
// hit tests stop at it. Disabling the component hides it without deactivating the object.
#include "platform/engine/Component.h"
#include "platform/ui/Color.h"

namespace kl {

class Graphic : public Component {
 public:
  Color color() const { return color_; }
  void setColor(Color color) { color_ = color; }
  bool raycastTarget() const { return raycastTarget_; }
  void setRaycastTarget(bool target) { raycastTarget_ = target; }

 protected:
  explicit Graphic(bool raycastTarget) : raycastTarget_(raycastTarget) {}

 private:
  Color color_ = Color::White();
  bool raycastTarget_;
};

}  // namespace kl
