#include "content/BotCourse.h"

#include "content/LevelBuilder.h"
#include "content/LevelData.h"

namespace kl::content {

DrivingBot::Course BotCourse(int level) {
  const auto& levels = ShippedLevels();
  if (level < 1 || static_cast<size_t>(level) > levels.size()) return {};
  const LevelData& data = levels[static_cast<size_t>(level) - 1];
  DrivingBot::Course course;
  course.route = LevelRoute(data);
  auto onGround = [](Vec3 v) { return Vec2{v.x, v.z}; };
  // A goal lies on its lot past the road's end: the last leg runs onto it.
  if (data.handOver) course.route.push_back(onGround(data.handOver->characterPoint.position));
  for (const TaskData& t : data.tasks)
    if (t.type == "parking") course.route.push_back(onGround(t.position));
  course.stopAtEnd = data.endsThroughProgressBar() || data.handOver.has_value();
  // The hand-over point holds the vehicle the moment it drives in: no need to brake for
  // it, only to keep it on the lot should it come in off line.
  if (data.handOver) course.arriveSpeed = 10;
  if (data.handOver) {
    const HandOverData& h = *data.handOver;
    if (h.finish) course.walkTo = h.finish->position;
    else if (h.waterPoint) course.walkTo = *h.waterPoint;
    if (h.fire) course.fire = h.fire->position;
  }
  return course;
}

}  // namespace kl::content
