#pragma once
// Marks the tyres leave on the road while they skid, and smoke from the rear wheels in
// a hard turn: flat dark strips laid wheel by wheel, grey puffs that rise, grow and
// fade. Both are pools of child objects reused oldest first, so a long drift costs
// nothing more.
#include <array>
#include <cstddef>
#include <map>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/render/MeshRenderer.h"

namespace kl {

class VehicleController;

class TyreTracks : public Component {
 public:
  static constexpr size_t kMarks = 160;
  static constexpr size_t kPuffs = 24;
  static constexpr float kMarkStep = 0.35f;  // metres of travel per strip
  static constexpr float kPuffSeconds = 0.8f;

  // One step of a skid: a strip behind each rear wheel once it has moved a step since
  // its last, and now and then a puff of smoke when `smoke`.
  void Lay(const VehicleController& car, bool smoke);
  // The tyres grip again: the next skid starts new strips where it starts.
  void Lift() { started_ = {false, false}; }

  void Update() override;

 private:
  MeshRenderer* Next(std::vector<Ref<MeshRenderer>>& pool, size_t& next, size_t most, const char* name);

  std::vector<Ref<MeshRenderer>> marks_, puffs_;
  std::map<MeshRenderer*, float> ages_;
  size_t nextMark_ = 0, nextPuff_ = 0;
  int puffEvery_ = 0;
  std::array<Vec3, 2> last_{};
  std::array<bool, 2> started_{false, false};
};

}  // namespace kl
