#pragma once
// Every scene of the game, registered with the engine by name.
#include <filesystem>
#include <string_view>

namespace kl {
class Engine;
}

namespace kl::content {

// Where the game starts when no --scene is given.
inline constexpr std::string_view kFirstScene = "Splash";

void RegisterScenes(Engine& engine, const std::filesystem::path& dataFolder);

}  // namespace kl::content
