#pragma once
// The level's minimap: one shared instance per scene that follows a target object and
// shows item icons. Drawing comes from the interface layer; this keeps the state and
// answers where each icon goes, in map pixels from the map's centre (the target).
#include <string_view>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/minimap/MinimapItem.h"

namespace kl {

// Where one icon goes on the map this frame.
struct MinimapMark {
  MinimapItem* item = nullptr;
  std::string_view icon;  // the item's sprite name; valid while the item lives
  Vec2 offset;            // map pixels from the centre: x to the right, y up the map
  float heading = 0;      // degrees clockwise from the map's up
  bool inView = false;    // within viewRadius of the centre
};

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

  // A world position in map pixels from the target; zero without a target.
  Vec2 ToMap(Vec3 world) const;
  // The target's heading in degrees clockwise from world +Z (0 without a target).
  float targetHeading() const;
  // Every registered icon placed for drawing, in registration order. `out` is cleared
  // and refilled so a caller that keeps it does not allocate each frame. False, and
  // nothing placed, without a target.
  bool Marks(std::vector<MinimapMark>& out) const;

  float zoom = 1;                 // world metres per map pixel
  bool rotateWithTarget = false;  // true: the target's forward is the map's up
  float viewRadius = 110;         // map pixels from the centre to the edge

 private:
  friend class MinimapItem;
  void Register(MinimapItem* item);
  void Unregister(MinimapItem* item);

  Ref<GameObject> target_;
  std::vector<Ref<MinimapItem>> items_;
};

}  // namespace kl
