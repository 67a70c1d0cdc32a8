/*
 * Keeps the two flags as process-wide state and switches them as a pair, so each valid index
 * leaves at most one of them on. The registered piece puts them back to buttons.
 */
#include "platform/vehicle/SteeringFlags.h"
#include "platform/engine/RunServices.h"

namespace kl {

bool SteeringFlags::tiltSteering = false;
bool SteeringFlags::wheelSteering = false;

void SteeringFlags::ChangeController(int index) {
  switch (index) {
    case 0: tiltSteering = false; wheelSteering = false; break;
    case 1: tiltSteering = true; wheelSteering = false; break;
    case 2: tiltSteering = false; wheelSteering = true; break;
    default: break;
  }
}

const RunServices::Piece kSteeringPiece("steering flags", [] { SteeringFlags::ChangeController(0); });

}  // namespace kl
