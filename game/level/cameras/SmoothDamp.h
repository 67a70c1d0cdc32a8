#pragma once
// A critically damped approach of one value toward a goal: `velocity` is the caller's
// state between calls, `smoothTime` roughly the time to get there, no speed limit.
namespace kl {

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt);
// The signed shortest turn from one angle to another, degrees in -180..180.
float DeltaAngle(float from, float to);

}  // namespace kl
