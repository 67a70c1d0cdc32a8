#pragma once
// The driving bot's course through a shipped level, from the level's data: the
// right-hand lane of its first road (the player's route), then onto the parking bay or
// the hand-over point on its lot; on foot to the hose or the finish; the fire.
#include "game/level/bot/DrivingBot.h"

namespace kl::content {

// Empty for a level number outside the shipped ones.
DrivingBot::Course BotCourse(int level);

}  // namespace kl::content
