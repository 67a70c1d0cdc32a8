#pragma once
// The two global steering flags every vehicle reads: tilt steers, or the on-screen wheel
// steers; with both off the left and right buttons steer. Settings screens set them
// directly; the control rig sets both through ChangeController.
namespace kl {

class SteeringFlags {
 public:
  static bool tiltSteering;
  static bool wheelSteering;
  // 0: buttons, 1: tilt, 2: steering wheel; any other index changes nothing.
  static void ChangeController(int index);
};

}  // namespace kl
