/*
 * Records which scene to switch to, without switching. Load sets pending_ directly, while
 * LoadAsync leaves it to Advance, which counts frames and sets it once activation is allowed.
 * TakePending hands the request over and clears it.
 */
#include "platform/engine/SceneLoader.h"

#include <algorithm>
#include <utility>

#include "platform/engine/Log.h"

namespace kl {

void SceneLoader::Register(SceneDefinition definition) {
  std::string name = definition.name;
  scenes_[name] = std::move(definition);
}

bool SceneLoader::Has(std::string_view name) const { return scenes_.find(name) != scenes_.end(); }

const SceneDefinition* SceneLoader::Find(std::string_view name) const {
  auto it = scenes_.find(name);
  if (it == scenes_.end()) {
    LogError("Scene '" + std::string(name) + "' is not registered; nothing loaded");
    return nullptr;
  }
  return &it->second;
}

void SceneLoader::Load(std::string_view name) {
  if (Find(name)) pending_ = std::string(name);
}

std::shared_ptr<AsyncOperation> SceneLoader::LoadAsync(std::string_view name) {
  if (!Find(name)) return nullptr;
  // A new request replaces the one in progress, whose operation then stops advancing.
  async_ = std::make_shared<AsyncOperation>();
  asyncScene_ = std::string(name);
  asyncFrames_ = 0;
  return async_;
}

void SceneLoader::Advance() {
  if (!async_) return;
  const SceneDefinition& scene = scenes_.at(asyncScene_);
  // With loadFrames 3, successive calls give 0.3, 0.6 and 0.9; zero or less counts as 1.
  int frames = std::max(1, scene.loadFrames);
  asyncFrames_ = std::min(asyncFrames_ + 1, frames);
  // Exactly 0.9 once loaded: loaders compare against it.
  async_->progress = asyncFrames_ >= frames
                         ? 0.9f
                         : 0.9f * static_cast<float>(asyncFrames_) / static_cast<float>(frames);
  if (asyncFrames_ >= frames && async_->allowSceneActivation) pending_ = asyncScene_;
}

SceneLoader::Switch SceneLoader::TakePending() {
  if (pending_.empty()) return {};
  std::string name = std::exchange(pending_, {});
  auto it = scenes_.find(name);
  if (it == scenes_.end()) return {};
  Switch result{&it->second, nullptr};
  // The operation goes along only when its own scene is the one taken; a Load of another scene
  // leaves it in progress.
  if (async_ && asyncScene_ == name) result.operation = std::exchange(async_, nullptr);
  return result;
}

}  // namespace kl
