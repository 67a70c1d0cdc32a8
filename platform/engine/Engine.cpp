#include "platform/engine/Engine.h"

#include <algorithm>

#include "platform/engine/Log.h"
#include "platform/engine/MainThreadQueue.h"

namespace kl {
namespace {
Engine* g_current = nullptr;
}

void LogCallbackException(const Component* c, const char* callback, const char* what) {
  LogError((c ? c->TypeName() : std::string("?")) + "." + callback + " threw: " + what);
}

Engine::Engine() : previous_(g_current) { g_current = this; }

Engine::~Engine() {
  // Tear down like a final scene unload: every object, persistent ones too.
  std::vector<GameObject*> roots = roots_;
  for (GameObject* root : roots) DestroyNow(root);
  for (auto& r : routines_)
    if (r->handle) r->handle.destroy();
  routines_.clear();
  g_current = previous_;
}

Engine& Engine::Current() {
  if (!g_current) {
    // Game code outside a running engine is a programming error; fail loudly once.
    static Engine fallback;
    LogError("No engine is running; using a fallback engine");
    return fallback;
  }
  return *g_current;
}

bool Engine::HasCurrent() { return g_current != nullptr; }

// ---------------------------------------------------------------- frame

void Engine::Tick(double unscaledSeconds) {
  unscaledDelta_ = unscaledSeconds > 0 ? unscaledSeconds : 0;
  frameDelta_ = static_cast<float>(unscaledDelta_ * timeScale_);
  unscaledTime_ += unscaledDelta_;
  time_ += frameDelta_;
  ++frameCount_;

  if (inputHook_) inputHook_();
  MainThreadQueue::Main().Drain();
  FixedSteps();
  // Components created during this frame's updates wait for the next frame.
  size_t count = behaviours_.size();
  RunStarts(count);
  RunUpdates(count);
  RunInvokes();
  RunRoutines();
  RunLateUpdates(count);
  if (drawHook_) drawHook_();
  ApplyDestroys();
  AdvanceAsyncLoad();
  ApplySceneSwitch();
  if (endOfFrameHook_) endOfFrameHook_();
}

void Engine::FixedSteps() {
  fixedAccumulator_ += frameDelta_;
  int steps = 0;
  // A small tolerance keeps 0.02 s steps from slipping a frame through rounding.
  while (fixedAccumulator_ + 1e-9 >= fixedDeltaTime_ && steps < maxFixedSteps_) {
    inFixedStep_ = true;
    size_t count = behaviours_.size();
    for (size_t i = 0; i < count; ++i) {
      Component* c = behaviours_[i];
      if (c && c->started_ && c->isActiveAndEnabled())
        SafeCall(c, "FixedUpdate", [c] { c->FixedUpdate(); });
    }
    if (physicsHook_) physicsHook_(fixedDeltaTime_);
    fixedTime_ += fixedDeltaTime_;
    inFixedStep_ = false;
    fixedAccumulator_ -= fixedDeltaTime_;
    ++steps;
  }
  if (steps == maxFixedSteps_) fixedAccumulator_ = std::min<double>(fixedAccumulator_, fixedDeltaTime_);
}

void Engine::RunStarts(size_t count) {
  std::vector<Ref<Component>> due;
  for (size_t i = 0; i < count && i < behaviours_.size(); ++i) {
    Component* c = behaviours_[i];
    if (c && !c->started_ && c->awoken_ && c->isActiveAndEnabled()) due.emplace_back(c);
  }
  if (due.empty()) return;
  std::stable_sort(due.begin(), due.end(), [](const Ref<Component>& a, const Ref<Component>& b) {
    return a->StartOrder() < b->StartOrder();
  });
  // An earlier Start may disable, deactivate or destroy a later one: check again.
  for (auto& ref : due) {
    Component* c = ref.get();
    if (c && !c->started_ && c->isActiveAndEnabled()) {
      c->started_ = true;
      SafeCall(c, "Start", [c] { c->Start(); });
    }
  }
}

void Engine::RunUpdates(size_t count) {
  for (size_t i = 0; i < count && i < behaviours_.size(); ++i) {
    Component* c = behaviours_[i];
    if (c && c->started_ && c->isActiveAndEnabled()) SafeCall(c, "Update", [c] { c->Update(); });
  }
}

void Engine::RunLateUpdates(size_t count) {
  for (size_t i = 0; i < count && i < behaviours_.size(); ++i) {
    Component* c = behaviours_[i];
    if (c && c->started_ && c->isActiveAndEnabled())
      SafeCall(c, "LateUpdate", [c] { c->LateUpdate(); });
  }
}

// ---------------------------------------------------------------- time

void Engine::setTimeScale(float scale) {
  if (!(scale >= 0)) {
    LogError("Time scale must be zero or more; keeping " + std::to_string(timeScale_));
    return;
  }
  timeScale_ = scale;
}

float Engine::deltaTime() const { return inFixedStep_ ? fixedDeltaTime_ : frameDelta_; }

void Engine::setFixedDeltaTime(float step) {
  if (!(step > 0)) {
    LogError("Physics step must be positive; keeping " + std::to_string(fixedDeltaTime_));
    return;
  }
  fixedDeltaTime_ = step;
}

// ---------------------------------------------------------------- lifecycle

void Engine::Adopt(GameObject* object, GameObject* parent) {
  object->creationOrder_ = ++creationCounter_;
  object->slot_ = allObjects_.size();
  allObjects_.push_back(object);
  if (parent) {
    object->parent_ = parent;
    parent->children_.push_back(object);
  } else {
    roots_.push_back(object);
  }
}

void Engine::OnAttached(Component* c) {
  c->slot_ = behaviours_.size();
  behaviours_.push_back(c);
  if (!building_) Refresh(c);
}

void Engine::Refresh(Component* c) {
  if (c->destroyPending_) return;
  GameObject* o = c->owner_;
  if (o->destroyPending_) return;
  if (!c->awoken_) {
    if (building_ || !o->activeInHierarchy()) return;
    c->awoken_ = true;
    SafeCall(c, "Awake", [c] { c->Awake(); });
    if (c->destroyPending_ || o->destroyPending_) return;
  }
  bool should = c->enabled_ && o->activeInHierarchy();
  if (should && !c->enabledNotified_) {
    c->enabledNotified_ = true;
    SafeCall(c, "OnEnable", [c] { c->OnEnable(); });
  } else if (!should && c->enabledNotified_) {
    c->enabledNotified_ = false;
    SafeCall(c, "OnDisable", [c] { c->OnDisable(); });
  }
}

void Engine::CollectTree(GameObject* object, std::vector<GameObject*>& out) {
  out.push_back(object);
  for (GameObject* child : object->children_) CollectTree(child, out);
}

void Engine::RefreshTree(GameObject* object) {
  std::vector<GameObject*> tree;
  CollectTree(object, tree);
  std::vector<Ref<Component>> components;
  for (GameObject* o : tree)
    for (auto& c : o->components_) components.emplace_back(c.get());
  // Callbacks may destroy or move things; resolve each one at use.
  for (auto& ref : components)
    if (Component* c = ref.get()) Refresh(c);
  for (GameObject* o : tree) {
    Ref<GameObject> alive(o);
    if (alive && !o->activeInHierarchy()) StopRoutinesOf(o);
  }
}

void Engine::OnActiveChanged(GameObject* object) {
  if (building_ || object->destroyPending_) return;
  RefreshTree(object);
}

void Engine::OnEnabledChanged(Component* c) {
  if (!building_) Refresh(c);
}

void Engine::OnParentChanged(GameObject* object, GameObject* oldParent) {
  if (!oldParent) roots_.erase(std::remove(roots_.begin(), roots_.end(), object), roots_.end());
  if (!object->parent_) roots_.push_back(object);
  if (!building_) RefreshTree(object);
}

void Engine::MarkPersistent(GameObject* object) {
  GameObject* root = object->root();
  if (root != object) LogWarning("Only root objects survive scene loads; keeping '" + root->name() + "'");
  root->persistent_ = true;
}

// ---------------------------------------------------------------- destroy

void Engine::RequestDestroy(GameObject* object, float delay) {
  if (delay > 0) {
    timedDestroys_.push_back({Ref<GameObject>(object), time_ + delay});
  } else {
    object->destroyRequested_ = true;
    destroyObjects_.emplace_back(object);
  }
}

void Engine::RequestDestroy(Component* c) { destroyComponents_.emplace_back(c); }

void Engine::DestroyComponentNow(Component* c) {
  if (c->destroyPending_) return;
  c->destroyPending_ = true;
  if (c->enabledNotified_) {
    c->enabledNotified_ = false;
    SafeCall(c, "OnDisable", [c] { c->OnDisable(); });
  }
  if (c->awoken_) SafeCall(c, "OnDestroy", [c] { c->OnDestroy(); });
  StopRoutines(c);
  if (c->slot_ < behaviours_.size() && behaviours_[c->slot_] == c) behaviours_[c->slot_] = nullptr;
}

void Engine::DestroyNow(GameObject* object) {
  if (object->destroyPending_) return;
  std::vector<GameObject*> tree;
  CollectTree(object, tree);
  for (GameObject* o : tree) o->destroyPending_ = true;
  for (GameObject* o : tree)
    for (auto& c : o->components_) DestroyComponentNow(c.get());
  // Unlink the subtree root, then free everything in it.
  if (object->parent_) {
    auto& siblings = object->parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), object), siblings.end());
  } else {
    roots_.erase(std::remove(roots_.begin(), roots_.end(), object), roots_.end());
  }
  for (GameObject* o : tree) {
    if (o->slot_ < allObjects_.size() && allObjects_[o->slot_] == o) allObjects_[o->slot_] = nullptr;
    delete o;
  }
}

void Engine::Compact() {
  std::erase(behaviours_, nullptr);
  for (size_t i = 0; i < behaviours_.size(); ++i) behaviours_[i]->slot_ = i;
  std::erase(allObjects_, nullptr);
  for (size_t i = 0; i < allObjects_.size(); ++i) allObjects_[i]->slot_ = i;
}

void Engine::ApplyDestroys() {
  for (auto& t : timedDestroys_) {
    if (t.due <= time_) {
      if (GameObject* o = t.object.get()) destroyObjects_.emplace_back(o);
      t.object = nullptr;
    }
  }
  std::erase_if(timedDestroys_, [](const TimedDestroy& t) { return !t.object; });
  // OnDestroy may ask for more destroys; they are applied in this same pass.
  for (size_t i = 0; i < destroyComponents_.size(); ++i) {
    if (Component* c = destroyComponents_[i].get()) {
      GameObject* owner = c->owner_;
      DestroyComponentNow(c);
      auto& list = owner->components_;
      list.erase(std::remove_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; }),
                 list.end());
    }
  }
  destroyComponents_.clear();
  for (size_t i = 0; i < destroyObjects_.size(); ++i)
    if (GameObject* o = destroyObjects_[i].get()) DestroyNow(o);
  destroyObjects_.clear();
  Compact();
}

size_t Engine::objectCount() const { return allObjects_.size(); }

GameObject* Engine::FindPath(std::string_view path, bool includeInactive) const {
  size_t slash = path.find('/');
  std::string_view first = path.substr(0, slash);
  for (GameObject* root : roots_) {
    if (root->name() != first || root->destroyPending_) continue;
    GameObject* found =
        slash == std::string_view::npos ? root : root->Find(path.substr(slash + 1));
    if (found && (includeInactive || found->activeInHierarchy())) return found;
  }
  return nullptr;
}

// ---------------------------------------------------------------- scenes

void Engine::RegisterScene(SceneDefinition definition) {
  std::string name = definition.name;
  scenes_[name] = std::move(definition);
}

bool Engine::HasScene(std::string_view name) const { return scenes_.find(name) != scenes_.end(); }

void Engine::LoadScene(std::string_view name) {
  if (!HasScene(name)) {
    LogError("Scene '" + std::string(name) + "' is not registered; nothing loaded");
    return;
  }
  pendingScene_ = std::string(name);
}

std::shared_ptr<AsyncOperation> Engine::LoadSceneAsync(std::string_view name) {
  if (!HasScene(name)) {
    LogError("Scene '" + std::string(name) + "' is not registered; nothing loaded");
    return nullptr;
  }
  asyncOp_ = std::make_shared<AsyncOperation>();
  asyncScene_ = std::string(name);
  asyncFrames_ = 0;
  return asyncOp_;
}

void Engine::AdvanceAsyncLoad() {
  if (!asyncOp_) return;
  const SceneDefinition& scene = scenes_.at(asyncScene_);
  int frames = std::max(1, scene.loadFrames);
  asyncFrames_ = std::min(asyncFrames_ + 1, frames);
  // Exactly 0.9 once loaded: loaders compare against it.
  asyncOp_->progress = asyncFrames_ >= frames ? 0.9f : 0.9f * static_cast<float>(asyncFrames_) / static_cast<float>(frames);
  if (asyncFrames_ >= frames && asyncOp_->allowSceneActivation) pendingScene_ = asyncScene_;
}

void Engine::ApplySceneSwitch() {
  if (pendingScene_.empty()) return;
  std::string name = std::exchange(pendingScene_, {});
  auto it = scenes_.find(name);
  if (it == scenes_.end()) return;
  std::shared_ptr<AsyncOperation> op;
  if (asyncOp_ && asyncScene_ == name) op = std::exchange(asyncOp_, nullptr);
  SwitchTo(it->second);
  if (op) {
    op->progress = 1;
    op->isDone = true;
  }
}

void Engine::LoadSceneImmediately(std::string_view name) {
  auto it = scenes_.find(name);
  if (it == scenes_.end()) {
    LogError("Scene '" + std::string(name) + "' is not registered; nothing loaded");
    return;
  }
  pendingScene_.clear();
  SwitchTo(it->second);
}

void Engine::SwitchTo(const SceneDefinition& scene) {
  std::vector<GameObject*> doomed;
  for (GameObject* root : roots_)
    if (!root->persistent_) doomed.push_back(root);
  for (GameObject* root : doomed) DestroyNow(root);
  Compact();
  std::erase_if(invokes_, [](const PendingInvoke& i) { return !i.target; });

  activeScene_ = scene.name;
  unsigned long long firstNew = creationCounter_ + 1;
  building_ = true;
  try {
    scene.build();
  } catch (const std::exception& e) {
    LogError("Building scene '" + scene.name + "' failed: " + e.what());
  }
  building_ = false;
  TraceLine("scene", scene.name);

  // Wake the new scene in creation order; objects made by these callbacks wake themselves.
  std::vector<Ref<Component>> fresh;
  for (GameObject* o : allObjects_)
    if (o->creationOrder_ >= firstNew)
      for (auto& c : o->components_) fresh.emplace_back(c.get());
  for (auto& ref : fresh)
    if (Component* c = ref.get()) Refresh(c);
}

// ---------------------------------------------------------------- delayed calls

bool Engine::ScheduleInvoke(Component* c, std::string_view method, float delay, float rate,
                            bool repeating) {
  if (!c->HasMethod(method)) {
    LogWarning("Trying to invoke " + c->TypeName() + "." + std::string(method) +
               ", which cannot be called by name");
    return false;
  }
  if (repeating && !(rate > 0)) {
    LogWarning("InvokeRepeating " + c->TypeName() + "." + std::string(method) +
               " needs a positive rate; calling it once");
    repeating = false;
  }
  invokes_.push_back({Ref<Component>(c), std::string(method), time_ + std::max(0.0f, delay),
                      rate, repeating, ++invokeOrder_, false});
  return true;
}

void Engine::CancelInvokes(Component* c, std::string_view method) {
  Ref<Component> target(c);
  for (auto& i : invokes_)
    if (i.target == target && (method.empty() || i.method == method)) i.cancelled = true;
}

bool Engine::IsInvoking(const Component* c, std::string_view method) const {
  Ref<Component> target(const_cast<Component*>(c));
  for (const auto& i : invokes_)
    if (!i.cancelled && i.target == target && (method.empty() || i.method == method)) return true;
  return false;
}

void Engine::RunInvokes() {
  // Only calls that exist now; calls scheduled by these calls wait for the next frame.
  std::vector<size_t> due;
  for (size_t i = 0; i < invokes_.size(); ++i)
    if (!invokes_[i].cancelled && invokes_[i].due <= time_) due.push_back(i);
  std::sort(due.begin(), due.end(), [this](size_t a, size_t b) {
    const auto& x = invokes_[a];
    const auto& y = invokes_[b];
    return x.due != y.due ? x.due < y.due : x.order < y.order;
  });
  std::vector<unsigned long long> orders;
  for (size_t i : due) orders.push_back(invokes_[i].order);
  for (unsigned long long order : orders) {
    // Indices can move as calls schedule more; find by order each time.
    auto it = std::find_if(invokes_.begin(), invokes_.end(),
                           [order](const PendingInvoke& p) { return p.order == order; });
    if (it == invokes_.end() || it->cancelled) continue;
    Component* c = it->target.get();
    if (!c) {
      it->cancelled = true;
      continue;
    }
    std::string method = it->method;
    if (it->repeating) {
      it->due += it->rate;
      if (it->due <= time_) it->due = time_ + it->rate;  // no burst of catch-up calls
    } else {
      it->cancelled = true;
    }
    c->CallByName(method);
  }
  std::erase_if(invokes_, [](const PendingInvoke& p) { return p.cancelled || !p.target; });
}

// ---------------------------------------------------------------- routines

RoutineId Engine::StartRoutine(Component* c, Routine routine) {
  Routine::Handle handle = routine.Release();
  if (!handle) return 0;
  if (!c->owner_ || !c->owner_->activeInHierarchy()) {
    LogWarning("Routine of " + c->TypeName() + " not started: its object is inactive");
    handle.destroy();
    return 0;
  }
  auto state = std::make_unique<RoutineState>();
  state->id = nextRoutineId_++;
  state->owner = c;
  state->handle = handle;
  RoutineState& r = *state;
  routines_.push_back(std::move(state));
  RoutineId id = r.id;
  ResumeRoutine(r);
  return id;
}

void Engine::ResumeRoutine(RoutineState& r) {
  Component* owner = r.owner.get();
  auto& promise = r.handle.promise();
  promise.wait = Routine::WaitKind::None;
  r.running = true;
  r.handle.resume();
  r.running = false;
  if (promise.error) {
    try {
      std::rethrow_exception(promise.error);
    } catch (const std::exception& e) {
      LogCallbackException(owner, "routine", e.what());
    } catch (...) {
      LogCallbackException(owner, "routine", "unknown exception");
    }
    r.cancelled = true;
    return;
  }
  if (r.handle.done()) {
    r.cancelled = true;
    return;
  }
  switch (promise.wait) {
    case Routine::WaitKind::Seconds:
      r.wakeTime = time_ + promise.seconds;
      break;
    case Routine::WaitKind::Frame:
    case Routine::WaitKind::None:
    case Routine::WaitKind::Until:
      r.wakeFrame = frameCount_ + 1;
      break;
  }
}

void Engine::RunRoutines() {
  size_t count = routines_.size();
  for (size_t i = 0; i < count; ++i) {
    RoutineState& r = *routines_[i];
    if (r.cancelled) continue;
    Component* owner = r.owner.get();
    if (!owner || !owner->owner_->activeInHierarchy()) {
      r.cancelled = true;
      continue;
    }
    auto& promise = r.handle.promise();
    bool ready = false;
    switch (promise.wait) {
      case Routine::WaitKind::Seconds: ready = time_ >= r.wakeTime; break;
      case Routine::WaitKind::Until:
        SafeCall(owner, "routine condition", [&] { ready = promise.condition && promise.condition(); });
        break;
      case Routine::WaitKind::Frame:
      case Routine::WaitKind::None: ready = frameCount_ >= r.wakeFrame; break;
    }
    if (ready) ResumeRoutine(r);
  }
  std::erase_if(routines_, [](const std::unique_ptr<RoutineState>& r) {
    if (!r->cancelled || r->running) return false;
    r->handle.destroy();
    return true;
  });
}

void Engine::StopRoutine(RoutineId id) {
  for (auto& r : routines_)
    if (r->id == id) r->cancelled = true;
}

void Engine::StopRoutines(Component* c) {
  Ref<Component> owner(c);
  for (auto& r : routines_)
    if (r->owner == owner) r->cancelled = true;
}

void Engine::StopRoutinesOf(GameObject* object) {
  for (auto& c : object->components_) StopRoutines(c.get());
}

}  // namespace kl
