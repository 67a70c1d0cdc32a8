#pragma once
// An icon on the minimap for the object it sits on: on the map while its object is
// active, off it while inactive, and off it for good once removed.
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace kl {

class Minimap;

class MinimapItem : public Component {
 public:
  void OnEnable() override;
  void OnDisable() override;
  // Takes the icon off the map at once (and for good, for this component).
  void RemoveItem();
  bool removed() const { return removed_; }

  std::string icon;  // sprite name, see MinimapIcon.h

 private:
  friend class Minimap;
  bool removed_ = false;
  Ref<Minimap> map_;  // the map it is on, so leaving never has to search for one
};

}  // namespace kl
