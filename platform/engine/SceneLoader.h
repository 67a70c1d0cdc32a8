#pragma once
// The scenes the program knows, by name, and the one it is about to switch to. The
// engine asks it once a frame for a switch and does the switch itself (tearing down
// and waking objects is lifecycle, which the engine owns).
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace kl {

// Progress of an asynchronous scene load: 0..0.9 while loading, held at 0.9 while
// allowSceneActivation is false, 1 and isDone once the scene is active.
class AsyncOperation {
 public:
  float progress = 0;
  bool isDone = false;
  bool allowSceneActivation = true;
};

struct SceneDefinition {
  std::string name;
  std::function<void()> build;  // creates the scene's objects
  int loadFrames = 3;           // frames an asynchronous load takes before it can activate
};

class SceneLoader {
 public:
  void Register(SceneDefinition definition);
  bool Has(std::string_view name) const;
  // The registered scene, or nullptr (logged) when the name is unknown.
  const SceneDefinition* Find(std::string_view name) const;

  // Asks for a switch at the end of this frame; an unknown name is logged and ignored.
  void Load(std::string_view name);
  std::shared_ptr<AsyncOperation> LoadAsync(std::string_view name);
  // One frame of the asynchronous load: its progress, and the switch once it may activate.
  void Advance();
  bool switchPending() const { return !pending_.empty(); }
  void CancelPending() { pending_.clear(); }

  // The switch asked for, if any: the scene, and the asynchronous load it completes.
  struct Switch {
    const SceneDefinition* scene = nullptr;
    std::shared_ptr<AsyncOperation> operation;
  };
  Switch TakePending();

 private:
  std::map<std::string, SceneDefinition, std::less<>> scenes_;
  std::string pending_;
  std::shared_ptr<AsyncOperation> async_;
  std::string asyncScene_;
  int asyncFrames_ = 0;
};

}  // namespace kl
