#pragma once
// The engine: owns every scene object, runs the frame and keeps time. Delayed calls,
// routines and the scene registry are its parts (InvokeQueue, RoutineRunner,
// SceneLoader). One engine is current at a time (tests make their own).
//
// One frame, in this order (see docs/design.md):
//   input -> main-thread queue -> fixed steps (FixedUpdate, physics with its trigger and
//   collision callbacks) -> Start for new components -> Update -> delayed calls due ->
//   routines due -> LateUpdate -> drawing -> pending destroys -> a pending scene switch
//   -> the end-of-frame hook.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/InvokeQueue.h"
#include "platform/engine/PhaseList.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/RoutineRunner.h"
#include "platform/engine/SceneLoader.h"

namespace kl {

class Engine {
 public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& Current();
  static bool HasCurrent();

  // ---- frame ----
  // Runs one frame that lasted `unscaledSeconds` of real time.
  void Tick(double unscaledSeconds);
  using Hook = std::function<void()>;
  void SetInputHook(Hook hook) { inputHook_ = std::move(hook); }
  void SetDrawHook(Hook hook) { drawHook_ = std::move(hook); }
  // Called once per fixed step with the step length, after FixedUpdate.
  void SetPhysicsHook(std::function<void(float)> hook) { physicsHook_ = std::move(hook); }
  // Called at the end of each frame after the scene switch (trace, screenshots).
  void SetEndOfFrameHook(Hook hook) { endOfFrameHook_ = std::move(hook); }

  // Asks the program to end after this frame (the quit button, the script's quit).
  void RequestQuit() { quitRequested_ = true; }
  // Takes a quit request back (a harness that turns a quit into a fresh start).
  void CancelQuit() { quitRequested_ = false; }
  bool quitRequested() const { return quitRequested_; }

  // ---- time ----
  float timeScale() const { return timeScale_; }
  void setTimeScale(float scale);
  float deltaTime() const;
  float unscaledDeltaTime() const { return static_cast<float>(unscaledDelta_); }
  double time() const { return inFixedStep_ ? fixedTime_ : time_; }
  double unscaledTime() const { return unscaledTime_; }
  float fixedDeltaTime() const { return fixedDeltaTime_; }
  void setFixedDeltaTime(float step);
  unsigned long long frameCount() const { return frameCount_; }
  // At most this many fixed steps per frame, so a long stall cannot snowball.
  void setMaxFixedStepsPerFrame(int steps) { maxFixedSteps_ = steps; }

  // ---- scenes ----
  void RegisterScene(SceneDefinition definition) { scenes_.Register(std::move(definition)); }
  bool HasScene(std::string_view name) const { return scenes_.Has(name); }
  // Switches at the end of this frame; an unknown name is logged and nothing changes.
  void LoadScene(std::string_view name) { scenes_.Load(name); }
  std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name) { return scenes_.LoadAsync(name); }
  const std::string& activeSceneName() const { return activeScene_; }
  // Builds a scene now, replacing the current one (start-up and tests).
  void LoadSceneImmediately(std::string_view name);
  bool switchPending() const { return scenes_.switchPending(); }

  // ---- objects ----
  const std::vector<GameObject*>& roots() const { return roots_; }
  // A root object by name, then a path below it: "Canvas/Panel/Button".
  GameObject* FindPath(std::string_view path, bool includeInactive = true) const;
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    for (Component* c : behaviours_) {
      if (!c || c->destroyPending_) continue;
      if (auto* t = dynamic_cast<T*>(c)) {
        if (includeInactive || c->gameObject()->activeInHierarchy()) return t;
      }
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    for (Component* c : behaviours_) {
      if (!c || c->destroyPending_) continue;
      if (auto* t = dynamic_cast<T*>(c))
        if (includeInactive || c->gameObject()->activeInHierarchy()) out.push_back(t);
    }
    return out;
  }
  size_t objectCount() const;

  // Runs a component callback; an escaping exception is logged with the class and
  // callback name and the frame goes on.
  template <class F>
  void SafeCall(Component* c, const char* callback, F&& f);

 private:
  // Scene objects and components report their changes here; nothing else may.
  friend class GameObject;
  friend class Component;
  friend void Destroy(GameObject* object, float delay);
  friend void Destroy(Component* component);
  friend void DontDestroyOnLoad(GameObject* object);

  struct TimedDestroy {
    Ref<GameObject> object;
    double due = 0;
  };

  // ---- the frame's steps, in order ----
  void SampleTime(double unscaledSeconds);
  void RunInputHook();
  void DrainMainThreadQueue();
  void FixedSteps();
  void RunStarts();
  void RunUpdates();
  void RunInvokes();
  void RunRoutines();
  void RunLateUpdates();
  void RunDrawHook();
  void ApplyDestroys();
  void ApplySceneSwitch();  // an asynchronous load's progress, then a pending switch
  void RunEndOfFrameHook();

  // ---- reported by GameObject / Component ----
  void Adopt(GameObject* object, GameObject* parent);
  void OnAttached(Component* c);
  void OnActiveChanged(GameObject* object);
  void OnEnabledChanged(Component* c);
  void OnParentChanged(GameObject* object, GameObject* oldParent);
  void RequestDestroy(GameObject* object, float delay);
  void RequestDestroy(Component* c);
  void MarkPersistent(GameObject* object);
  bool ScheduleInvoke(Component* c, std::string_view method, float delay, float rate, bool repeating);
  void CancelInvokes(const Component* c, std::string_view method) { invokes_.Cancel(c, method); }
  bool IsInvoking(const Component* c, std::string_view method) const { return invokes_.IsInvoking(c, method); }
  RoutineId StartRoutine(Component* c, Routine routine);
  void StopRoutine(RoutineId id) { routines_.Stop(id); }
  void StopRoutines(const Component* c) { routines_.StopAll(c); }

  // Puts the component in, or takes it out of, each step's list as its state says.
  void SyncLists(Component* c);
  static void Place(PhaseList& list, Component* c, unsigned char bit, bool wanted);
  // Recomputes the cached active-in-hierarchy flag below `object` after it was switched
  // or moved, updating the step lists of the components whose flag changed.
  void UpdateActiveInHierarchy(GameObject* object);
  // Calls `hook` on every component in `list` that is started, active and enabled.
  void RunPhase(PhaseList& list, const char* name, void (Component::*hook)());

  void Refresh(Component* c);
  void RefreshTree(GameObject* object);
  void DestroyNow(GameObject* object);
  void DestroyComponentNow(Component* c);
  void CollectTree(GameObject* object, std::vector<GameObject*>& out);
  // Drops the emptied slots of destroyed objects and components in one pass, so that
  // tearing down a scene of thousands of objects stays linear; nothing to do unless
  // something was destroyed.
  void Compact();
  void SwitchTo(const SceneDefinition& scene);

  std::vector<GameObject*> roots_;
  std::vector<GameObject*> allObjects_;   // creation order; owned
  std::vector<Component*> behaviours_;    // creation order; null once destroyed
  bool needsCompact_ = false;             // a destroy left null slots in the two above
  // The frame's steps visit only these: what is active, enabled and needs the step.
  PhaseList waitingToStart_, fixedUpdates_, updates_, lateUpdates_;
  std::vector<Ref<GameObject>> destroyObjects_;
  std::vector<Ref<Component>> destroyComponents_;
  std::vector<TimedDestroy> timedDestroys_;
  InvokeQueue invokes_;
  RoutineRunner routines_;
  SceneLoader scenes_;
  std::string activeScene_;

  bool quitRequested_ = false;
  bool building_ = false;  // inside a scene builder: lifecycle waits until it is done
  bool inFixedStep_ = false;
  float timeScale_ = 1;
  float fixedDeltaTime_ = 0.02f;
  int maxFixedSteps_ = 8;
  double unscaledDelta_ = 0;
  float frameDelta_ = 0;  // scaled, sampled once at the frame's start
  double time_ = 0;
  double fixedTime_ = 0;
  double fixedAccumulator_ = 0;
  double unscaledTime_ = 0;
  unsigned long long frameCount_ = 0;
  unsigned long long creationCounter_ = 0;
  unsigned long long attachCounter_ = 0;

  Hook inputHook_, drawHook_, endOfFrameHook_;
  std::function<void(float)> physicsHook_;
  Engine* previous_ = nullptr;
};

void LogCallbackException(const Component* c, const char* callback, const char* what);

template <class F>
void Engine::SafeCall(Component* c, const char* callback, F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    LogCallbackException(c, callback, e.what());
  } catch (...) {
    LogCallbackException(c, callback, "unknown exception");
  }
}

// Static facades over the current engine, shaped like the API game code expects.
struct Time {
  static float timeScale() { return Engine::Current().timeScale(); }
  static void setTimeScale(float s) { Engine::Current().setTimeScale(s); }
  static float deltaTime() { return Engine::Current().deltaTime(); }
  static float unscaledDeltaTime() { return Engine::Current().unscaledDeltaTime(); }
  static float time() { return static_cast<float>(Engine::Current().time()); }
  static float unscaledTime() { return static_cast<float>(Engine::Current().unscaledTime()); }
  static float fixedDeltaTime() { return Engine::Current().fixedDeltaTime(); }
  static void setFixedDeltaTime(float s) { Engine::Current().setFixedDeltaTime(s); }
  static unsigned long long frameCount() { return Engine::Current().frameCount(); }
};

struct Application {
  static void Quit() { Engine::Current().RequestQuit(); }
};

struct SceneManager {
  static void LoadScene(std::string_view name) { Engine::Current().LoadScene(name); }
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name) {
    return Engine::Current().LoadSceneAsync(name);
  }
  static const std::string& ActiveSceneName() { return Engine::Current().activeSceneName(); }
};

template <class T>
T* FindObjectOfType(bool includeInactive = false) {
  return Engine::Current().FindObjectOfType<T>(includeInactive);
}

}  // namespace kl
