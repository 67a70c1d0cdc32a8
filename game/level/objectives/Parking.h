#pragma once
// A parking spot: while the vehicle stays inside, its progress bar fills; leaving
// empties it. It reports to no one: the level watches the bar.
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace kl {

class Parking : public Component {
 public:
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

  Ref<GameObject> parkingPoint;  // the visible marker, hidden while the vehicle is inside
  Ref<GameObject> progressBar;   // carries the ProgressBar; shown only while inside
};

}  // namespace kl
