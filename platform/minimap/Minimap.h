#pragma once
// The level's minimap: one shared instance per scene that follows a target object and
// shows item icons. Drawing comes from the interface layer; this keeps the state.
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace kl {

class MinimapItem;

class Minimap : public Component {
 public:
  // The live shared instance, or nullptr when the scene has none.
  static Minimap* Instance();

  void Awake() override;
  void OnDestroy() override;

  GameObject* target() const { return target_.get(); }
  void setTarget(GameObject* target) { target_ = target; }
  // Icons currently registered with the map, in registration order.
  std::vector<MinimapItem*> items() const;

  float zoom = 1;  // world metres per map pixel

 private:
  friend class MinimapItem;
  Ref<GameObject> target_;
  std::vector<Ref<MinimapItem>> items_;
};

// An icon on the minimap for the object it sits on.
class MinimapItem : public Component {
 public:
  void OnEnable() override;
  void OnDisable() override;
  // Takes the icon off the map at once (and for good, for this component).
  void RemoveItem();
  bool removed() const { return removed_; }

  std::string icon;  // sprite name

 private:
  bool removed_ = false;
};

}  // namespace kl
