#pragma once
// A computer player for the level being played. It works the controls a player's game
// controller does: the "Horizontal" and "Vertical" axes of one analog input source, read
// by the vehicle, the firefighter and the hose exactly as a stick's are. It drives the
// level's course (given by `courses`: the way along its roads onto the goal) at a speed
// chosen from the bends ahead, braking in time for each one and for the car in
// front (going round one that stays put), stops on a parking bay or a hand-over point,
// walks the firefighter to the hose or the finish and sweeps the hose onto the fire. A
// vehicle that stands still for a while backs off and tries again.
//
// It lives on an object that survives scene loads and picks up each "Game Play" scene's
// level as it starts, so the program's --bot switch drives every level a run opens.
// When the level ends it logs one line, "bot: level L vehicle V cleared in S s" or
// "... failed after S s: reason", S being the level clock's time taken.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace kl {

class GameManager;

class DrivingBot : public Component {
 public:
  // The input source its axes come from.
  static constexpr std::string_view kSource = "Bot";

  // What a level asks of it, from the level's designer data.
  struct Course {
    std::vector<Vec2> route;          // x, z on the ground, start to goal
    bool stopAtEnd = false;           // a parking bay or a hand-over point ends the route
    float arriveSpeed = 0;            // m/s it may still have there (a hand-over stops it)
    std::optional<Vec3> walkTo;       // on foot after the hand-over: the hose or the finish
    std::optional<Vec3> fire;         // what the hose aims at
  };
  // The course of level N; unset or empty, it leaves that level alone.
  std::function<Course(int level)> courses;

  struct Outcome {
    int level = 0, vehicle = 0;
    bool cleared = false;
    float seconds = 0;   // the level clock's time taken
    std::string reason;  // why it failed
  };

  void Update() override;
  void OnDisable() override;

  // The end of the last level it played; empty while one is running.
  const std::optional<Outcome>& outcome() const { return outcome_; }
  // The line it logs for an outcome.
  static std::string Describe(const Outcome& outcome);

  // Grip it counts on: sideways in a bend and when slowing down, m/s².
  float cornerGrip = 5.0f;
  float braking = 4.5f;

 private:
  enum class Stage { Driving, Stopping, Reversing };

  void Begin(GameManager& manager);
  void Finish(GameManager& manager, bool cleared);
  void Axes(float horizontal, float vertical);
  void Drive(GameManager& manager);
  bool WalkOrAim();
  // Along-route distance of the point nearest `at`, searched from the last one onward.
  float Progress(Vec2 at);
  Vec2 PointAt(float along) const;
  float SafeSpeed(float along, float speedMs) const;
  float TrafficSpeed(Vec3 at, Vec3 forward, bool passing) const;

  Ref<GameManager> manager_;
  Course course_;
  std::vector<float> along_;  // distance from the start to each route point
  std::vector<float> bend_;   // curvature at each route point, 1/m
  size_t segment_ = 0;
  Stage stage_ = Stage::Driving;
  float stillFor_ = 0;   // seconds without moving while it meant to
  float reverseFor_ = 0;
  float reverseSteer_ = 0;
  float waitFor_ = 0;  // seconds held up by traffic standing still
  float passFor_ = 0;  // seconds left going round it
  std::optional<Outcome> outcome_;
};

}  // namespace kl
