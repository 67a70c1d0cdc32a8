/*
 * Checks how the tree of game objects keeps its order, its paths and its active state as objects
 * are moved, switched and carried across scene loads. Probe components write their callbacks into
 * a shared record, which a test clears before the step it wants to observe. An object counts as
 * active only while it and all its ancestors are switched on, and that decides whether its
 * components update.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>

#include "tests/platform/engine/Probe.h"

namespace kl::test {
namespace {

TEST_F(EngineTest, ChildrenKeepSiblingOrderAndPathsResolve) {
  GameObject* canvas = GameObject::Create("Canvas");
  GameObject* a = GameObject::Create("A", canvas);
  GameObject* b = GameObject::Create("B", canvas);
  GameObject* leaf = GameObject::Create("Leaf", b);
  ASSERT_EQ(canvas->childCount(), 2u);
  EXPECT_EQ(canvas->GetChild(0), a);
  EXPECT_EQ(canvas->GetChild(1), b);
  EXPECT_EQ(canvas->GetChild(2), nullptr);  // logged, not undefined
  EXPECT_EQ(engine.FindPath("Canvas/B/Leaf"), leaf);
  EXPECT_EQ(engine.FindPath("Canvas/C"), nullptr);
  EXPECT_EQ(leaf->HierarchyPath(), "Canvas/B/Leaf");
  a->SetParent(b);
  EXPECT_EQ(canvas->childCount(), 1u);
  // A moved child goes to the end of its new parent's list, so A comes after Leaf at index 1.
  EXPECT_EQ(b->GetChild(1), a);
}

TEST_F(EngineTest, ReparentingUnderOwnDescendantIsRefused) {
  GameObject* a = GameObject::Create("A");
  GameObject* b = GameObject::Create("B", a);
  // Accepting this would make a loop with no root. The refusal must leave both parents as they
  // were.
  a->SetParent(b);
  EXPECT_EQ(a->parent(), nullptr);
  EXPECT_EQ(b->parent(), a);
}

TEST_F(EngineTest, ReparentingUnderInactiveParentDisables) {
  GameObject* hidden = GameObject::Create("Hidden");
  hidden->SetActive(false);
  GameObject* o = GameObject::Create("O");
  o->AddComponent<Probe>("O");
  // Drops what creation recorded, so that the record below holds just what the move caused.
  Record().clear();
  o->SetParent(hidden);
  EXPECT_EQ(Record(), std::vector<std::string>{"OnDisable:O"});
}

// Being active in the hierarchy follows every switch and move above an object, however
// deep, and only active objects' components update.
TEST_F(EngineTest, ActiveInHierarchyFollowsSwitchesAndMovesAbove) {
  GameObject* a = GameObject::Create("A");
  GameObject* b = GameObject::Create("B", a);
  GameObject* c = GameObject::Create("C", b);
  GameObject* other = GameObject::Create("Other");
  auto* probe = c->AddComponent<Probe>("C");
  probe->recordUpdate = true;
  struct Step {
    std::function<void()> act;
    bool cActive;
  };
  // The steps build on one another, so a row's result depends on all those above it. Switching
  // other off, for example, changes nothing while b is still under a, but it counts as soon as b
  // moves there.
  const Step steps[] = {
      {[&] { a->SetActive(false); }, false},
      {[&] { c->SetActive(false); }, false},
      {[&] { a->SetActive(true); }, false},  // c itself is still off
      {[&] { c->SetActive(true); }, true},
      {[&] { other->SetActive(false); }, true},
      {[&] { b->SetParent(other); }, false},  // moved under an inactive object
      {[&] { other->SetActive(true); }, true},
      {[&] { b->SetActive(false); }, false},
      {[&] { c->SetParent(nullptr); }, true},  // out from under it
      {[&] { c->SetParent(b); }, false},
  };
  Frame();
  for (size_t i = 0; i < std::size(steps); ++i) {
    steps[i].act();
    // The state is checked right after the step, before a frame runs, and the update in the frame
    // that follows.
    EXPECT_EQ(c->activeInHierarchy(), steps[i].cActive) << "step " << i;
    Record().clear();
    Frame();
    bool updated = std::find(Record().begin(), Record().end(), "Update:C") != Record().end();
    EXPECT_EQ(updated, steps[i].cActive) << "step " << i;
  }
  // The steps end with b switched off, so an object created under it starts inactive.
  EXPECT_FALSE(GameObject::Create("Child of inactive", b)->activeInHierarchy());
}

TEST_F(EngineTest, NameTagAndComponentLookup) {
  GameObject* o = GameObject::Create("Car");
  o->setTag("Player");
  EXPECT_TRUE(o->CompareTag("Player"));
  auto* p = o->AddComponent<Probe>("x");
  EXPECT_EQ(o->GetComponent<Probe>(), p);
  GameObject* child = GameObject::Create("Child", o);
  auto* q = child->AddComponent<Probe>("y");
  // The search begins at the object itself, so it finds the child's own probe and not the one on
  // Car.
  EXPECT_EQ(child->GetComponentInParent<Probe>(), q);
  child->SetActive(false);
  EXPECT_EQ(GameObject::Create("Other")->GetComponentInChildren<Probe>(), nullptr);
  // The child is switched off by now, and its own component is still found.
  EXPECT_EQ(q->gameObject()->GetComponentInParent<Probe>(), q);
}

TEST_F(EngineTest, PersistentObjectsSurviveSceneLoadOthersGo) {
  Scene("One", [] { GameObject::Create("Scenery")->AddComponent<Probe>("S"); });
  Scene("Two", [] {});
  engine.LoadSceneImmediately("One");
  GameObject* keeper = GameObject::Create("Keeper");
  keeper->AddComponent<Probe>("K");
  DontDestroyOnLoad(keeper);
  // The scenery is destroyed with its scene, so a raw pointer could not be tested afterwards; the
  // Ref turns false instead.
  Ref<GameObject> scenery(engine.FindPath("Scenery"));
  // Followed by a frame before the checks, unlike LoadSceneImmediately above, after which the new
  // scene is used at once.
  engine.LoadScene("Two");
  Frame();
  EXPECT_EQ(engine.activeSceneName(), "Two");
  EXPECT_FALSE(scenery);
  EXPECT_EQ(engine.FindPath("Keeper"), keeper);
}

}  // namespace
}  // namespace kl::test
