/*
 * Runs the frame and carries scene objects and components from creation to destruction. Tick
 * samples time once and then calls the steps in a fixed order. State changes go two ways:
 * SyncLists decides which step lists hold a component, and Refresh turns the same state into
 * Awake, OnEnable and OnDisable calls. Requested destroys are queued until near the end of the
 * frame, while a scene switch and the engine's own destructor tear objects down at once. Destroyed
 * entries leave null slots that Compact later removes.
 */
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

// Engines nest: each remembers the one it replaced and puts it back when destroyed, so they must
// be destroyed in the reverse order of creation.
Engine::Engine() : previous_(g_current) { g_current = this; }

Engine::~Engine() {
  // Tear down like a final scene unload: every object, persistent ones too.
  std::vector<GameObject*> roots = roots_;
  for (GameObject* root : roots) DestroyNow(root);
  routines_.Clear();
  g_current = previous_;
}

Engine& Engine::Current() {
  if (!g_current) {
    // Game code outside a running engine is a programming error; fail loudly once.
    static Engine fallback;
    // Constructing the fallback made it current, so later calls do not come back here and the
    // message is logged once.
    LogError("No engine is running; using a fallback engine");
    return fallback;
  }
  return *g_current;
}

bool Engine::HasCurrent() { return g_current != nullptr; }

// ---------------------------------------------------------------- frame

void Engine::Tick(double unscaledSeconds) {
  SampleTime(unscaledSeconds);
  RunInputHook();
  DrainMainThreadQueue();
  FixedSteps();
  RunStarts();
  RunUpdates();
  RunInvokes();
  RunRoutines();
  RunLateUpdates();
  RunDrawHook();
  ApplyDestroys();
  ApplySceneSwitch();
  RunEndOfFrameHook();
}

void Engine::SampleTime(double unscaledSeconds) {
  unscaledDelta_ = unscaledSeconds > 0 ? unscaledSeconds : 0;
  frameDelta_ = static_cast<float>(unscaledDelta_ * timeScale_);
  unscaledTime_ += unscaledDelta_;
  time_ += frameDelta_;
  ++frameCount_;
}

void Engine::RunInputHook() {
  if (inputHook_) inputHook_();
}

void Engine::RunDrawHook() {
  if (drawHook_) drawHook_();
}

void Engine::RunEndOfFrameHook() {
  if (endOfFrameHook_) endOfFrameHook_();
}

void Engine::DrainMainThreadQueue() { MainThreadQueue::Main().Drain(); }

void Engine::FixedSteps() {
  // A 0.05 s frame at a 0.02 s step runs two steps and carries 0.01 s into the next frame.
  fixedAccumulator_ += frameDelta_;
  int steps = 0;
  // A small tolerance keeps 0.02 s steps from slipping a frame through rounding.
  while (fixedAccumulator_ + 1e-9 >= fixedDeltaTime_ && steps < maxFixedSteps_) {
    inFixedStep_ = true;
    RunPhase(fixedUpdates_, "FixedUpdate", &Component::FixedUpdate);
    if (physicsHook_) physicsHook_(fixedDeltaTime_);
    fixedTime_ += fixedDeltaTime_;
    inFixedStep_ = false;
    fixedAccumulator_ -= fixedDeltaTime_;
    ++steps;
  }
  // At the cap the backlog is cut to one step at most. After a 1 s stall eight steps use 0.16 s
  // and the remaining 0.84 s shrinks to 0.02 s; the rest is lost to fixed time.
  if (steps == maxFixedSteps_) fixedAccumulator_ = std::min<double>(fixedAccumulator_, fixedDeltaTime_);
}

void Engine::RunStarts() {
  // Components created from here on (by a Start, an Update...) wait for the next frame.
  const unsigned long long last = attachCounter_;
  std::vector<Ref<Component>> due;
  waitingToStart_.Walk([&](Component* c) {
    if (c->order_ <= last && !c->started_ && c->awoken_ && c->isActiveAndEnabled()) due.emplace_back(c);
  });
  if (due.empty()) return;
  std::stable_sort(due.begin(), due.end(), [](const Ref<Component>& a, const Ref<Component>& b) {
    return a->StartOrder() < b->StartOrder();
  });
  // An earlier Start may disable, deactivate or destroy a later one: check again.
  for (auto& ref : due) {
    Component* c = ref.get();
    if (c && !c->started_ && c->isActiveAndEnabled()) {
      // Set before the call, so a Start that throws is not tried again. Syncing here moves the
      // component from the waiting list to the step lists, so its first Update can come in this
      // same frame.
      c->started_ = true;
      SyncLists(c);
      SafeCall(c, "Start", [c] { c->Start(); });
    }
  }
}

void Engine::RunUpdates() { RunPhase(updates_, "Update", &Component::Update); }

void Engine::RunLateUpdates() { RunPhase(lateUpdates_, "LateUpdate", &Component::LateUpdate); }

void Engine::RunPhase(PhaseList& list, const char* name, void (Component::*hook)()) {
  // The lists hold exactly these components; the check guards against a missed change.
  list.Walk([&](Component* c) {
    if (c->started_ && c->isActiveAndEnabled()) SafeCall(c, name, [c, hook] { (c->*hook)(); });
  });
}

void Engine::SyncLists(Component* c) {
  const GameObject* o = c->owner_;
  bool live = !c->destroyPending_ && !o->destroyPending_ && c->enabled_ && o->activeInHierarchy_;
  // A component waits for Start or runs, never both: started_ decides which. One that is disabled,
  // inactive or being destroyed is in no list.
  Place(waitingToStart_, c, Component::kWaitingToStart, live && c->awoken_ && !c->started_);
  unsigned char running = live && c->started_ ? c->hooks_ : 0;
  Place(fixedUpdates_, c, Component::kFixedUpdate, running & Component::kFixedUpdate);
  Place(updates_, c, Component::kUpdate, running & Component::kUpdate);
  Place(lateUpdates_, c, Component::kLateUpdate, running & Component::kLateUpdate);
}

void Engine::Place(PhaseList& list, Component* c, unsigned char bit, bool wanted) {
  // The bit in lists_ mirrors membership, so repeated syncs change nothing. Entries are keyed by
  // order_, which must therefore stay the same for as long as a component is listed.
  if (wanted == ((c->lists_ & bit) != 0)) return;
  if (wanted) {
    list.Insert(c, c->order_);
    c->lists_ = static_cast<unsigned char>(c->lists_ | bit);
  } else {
    list.Remove(c->order_);
    c->lists_ = static_cast<unsigned char>(c->lists_ & ~bit);
  }
}

void Engine::UpdateActiveInHierarchy(GameObject* object) {
  bool active = object->activeSelf_ && (!object->parent_ || object->parent_->activeInHierarchy_);
  if (active == object->activeInHierarchy_) return;  // nor has anything below it changed
  // Set before the recursion, because each child works out its own flag from its parent's.
  object->activeInHierarchy_ = active;
  for (auto& c : object->components_) SyncLists(c.get());
  for (GameObject* child : object->children_) UpdateActiveInHierarchy(child);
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
  // A step of zero would never use up the accumulator, so each frame would run steps up to the
  // cap.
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
    object->activeInHierarchy_ = parent->activeInHierarchy_;
    parent->children_.push_back(object);
  } else {
    roots_.push_back(object);
  }
}

void Engine::OnAttached(Component* c) {
  c->slot_ = behaviours_.size();
  c->order_ = ++attachCounter_;
  behaviours_.push_back(c);
  if (!building_) Refresh(c);
}

// Brings the callbacks in line with the component's state. Awake runs once, the first time the
// object is active, even if the component is disabled; OnEnable and OnDisable then alternate, with
// enabledNotified_ remembering which came last. Both flags are set before the callback, so a
// callback that leads back here does not repeat it.
void Engine::Refresh(Component* c) {
  if (c->destroyPending_) return;
  GameObject* o = c->owner_;
  if (o->destroyPending_) return;
  if (!c->awoken_) {
    if (building_ || !o->activeInHierarchy()) return;
    c->awoken_ = true;
    SyncLists(c);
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
    if (alive && !o->activeInHierarchy()) routines_.StopAllOf(o);
  }
}

void Engine::OnActiveChanged(GameObject* object) {
  // Flags and step lists for the whole subtree are settled before the first callback can look at
  // them.
  UpdateActiveInHierarchy(object);
  if (building_ || object->destroyPending_) return;
  RefreshTree(object);
}

void Engine::OnEnabledChanged(Component* c) {
  SyncLists(c);
  if (!building_) Refresh(c);
}

void Engine::OnParentChanged(GameObject* object, GameObject* oldParent) {
  // roots_ lists the parentless objects, so a move to or from the top level has to edit it.
  if (!oldParent) roots_.erase(std::remove(roots_.begin(), roots_.end(), object), roots_.end());
  if (!object->parent_) roots_.push_back(object);
  UpdateActiveInHierarchy(object);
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
  // From here Refresh ignores the component and SyncLists takes it off the step lists. OnDisable
  // comes before OnDestroy, and a component that never woke gets neither. Freeing it is left to
  // the caller.
  c->destroyPending_ = true;
  SyncLists(c);
  needsCompact_ = true;
  if (c->enabledNotified_) {
    c->enabledNotified_ = false;
    SafeCall(c, "OnDisable", [c] { c->OnDisable(); });
  }
  if (c->awoken_) SafeCall(c, "OnDestroy", [c] { c->OnDestroy(); });
  StopRoutines(c);
  // Nulled rather than erased, so the slots of later components stay valid until Compact.
  if (c->slot_ < behaviours_.size() && behaviours_[c->slot_] == c) behaviours_[c->slot_] = nullptr;
}

void Engine::DestroyNow(GameObject* object) {
  if (object->destroyPending_) return;
  std::vector<GameObject*> tree;
  CollectTree(object, tree);
  // The whole tree is marked before the first callback, so a nested DestroyNow on part of it
  // returns at once and nothing in it wakes again.
  for (GameObject* o : tree) o->destroyPending_ = true;
  needsCompact_ = true;
  for (GameObject* o : tree)
    for (auto& c : o->components_) DestroyComponentNow(c.get());
  // Unlink the subtree root, then free everything in it.
  if (object->parent_) {
    auto& siblings = object->parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), object), siblings.end());
  } else {
    roots_.erase(std::remove(roots_.begin(), roots_.end(), object), roots_.end());
  }
  // Freed only after the last callback has run, so OnDestroy can still reach other objects of the
  // tree.
  for (GameObject* o : tree) {
    if (o->slot_ < allObjects_.size() && allObjects_[o->slot_] == o) allObjects_[o->slot_] = nullptr;
    delete o;
  }
}

void Engine::Compact() {
  if (!needsCompact_) return;
  needsCompact_ = false;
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
    // Roots may share a name; when the rest of the path fails under one, the search goes on with
    // the next.
    if (root->name() != first || root->destroyPending_) continue;
    GameObject* found =
        slash == std::string_view::npos ? root : root->Find(path.substr(slash + 1));
    if (found && (includeInactive || found->activeInHierarchy())) return found;
  }
  return nullptr;
}

// ---------------------------------------------------------------- scenes

void Engine::ApplySceneSwitch() {
  scenes_.Advance();
  SceneLoader::Switch next = scenes_.TakePending();
  if (!next.scene) return;
  SwitchTo(*next.scene);
  if (next.operation) {
    // Reported only after the switch, so whoever polls isDone finds the switch finished.
    next.operation->progress = 1;
    next.operation->isDone = true;
  }
}

void Engine::LoadSceneImmediately(std::string_view name) {
  const SceneDefinition* scene = scenes_.Find(name);
  if (!scene) return;
  // A switch already queued would otherwise replace this scene at the end of the frame. An unknown
  // name has returned above and leaves the queue alone.
  scenes_.CancelPending();
  SwitchTo(*scene);
}

void Engine::SwitchTo(const SceneDefinition& scene) {
  std::vector<GameObject*> doomed;
  for (GameObject* root : roots_)
    if (!root->persistent_) doomed.push_back(root);
  for (GameObject* root : doomed) DestroyNow(root);
  // Must come before the wake-up loop below, which reads allObjects_ without checking for null.
  Compact();
  invokes_.DropMissing();

  activeScene_ = scene.name;
  // Numbers above the current counter mark what the builder makes: with the counter at 40, objects
  // from 41 on are woken and persistent ones are left alone.
  unsigned long long firstNew = creationCounter_ + 1;
  // Holds back Awake and OnEnable, so the first callback finds the whole scene built, whatever
  // order the builder used.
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

// ---------------------------------------------------------------- delayed calls, routines

bool Engine::ScheduleInvoke(Component* c, std::string_view method, float delay, float rate,
                            bool repeating) {
  // Delays count from the frame's time_, even when asked for inside a fixed step, where time()
  // reads the fixed clock.
  return invokes_.Schedule(c, method, time_, delay, rate, repeating);
}

void Engine::RunInvokes() { invokes_.RunDue(time_); }

RoutineId Engine::StartRoutine(Component* c, Routine routine) {
  return routines_.Start(c, std::move(routine), time_, frameCount_);
}

// At time scale 0 time_ stands still while frameCount_ keeps rising, so the runner is given both.
void Engine::RunRoutines() { routines_.RunDue(time_, frameCount_); }

}  // namespace kl
