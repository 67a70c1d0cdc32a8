/*
 * Runs the Minimap and its MinimapItem components in a real Engine. Items enter and leave the
 * map's list as their objects are switched on and off, and Marks() turns that list into offsets
 * and headings relative to a target. Activation changes show at once, whereas Destroy() is
 * followed by an engine tick before its effects are checked.
 */
#include "platform/minimap/Minimap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/minimap/MinimapIcon.h"

namespace kl::test {
namespace {

class MinimapTest : public ::testing::Test {
 protected:
  MinimapTest() {
    // The engine member is declared before map, so it is already running when this body creates
    // objects. The tick gives the map a frame before any test adds items.
    map = GameObject::Create("Minimap")->AddComponent<Minimap>();
    engine.Tick(1.0 / 60);
  }
  MinimapItem* Item(const char* name, Vec3 at = {}, GameObject* parent = nullptr) {
    GameObject* o = GameObject::Create(name, parent);
    o->transform().setPosition(at);
    auto* item = o->AddComponent<MinimapItem>();
    // Set after AddComponent(), when an active item is already on the map, so the map has to look
    // the icon up when it makes marks and not when the item joins.
    item->icon = MinimapIcon::kObjective;
    return item;
  }
  bool OnMap(MinimapItem* item) const {
    // A copy, so that begin() and end() belong to the same vector.
    auto items = map->items();
    return std::find(items.begin(), items.end(), item) != items.end();
  }
  Engine engine;
  // Not owned here: it dangles once the map's object is destroyed, so a test that does so must ask
  // Minimap::Instance() instead.
  Minimap* map = nullptr;
};

TEST_F(MinimapTest, ItemIsOnTheMapExactlyWhileActiveInTheHierarchy) {
  GameObject* group = GameObject::Create("Checkpoints");
  MinimapItem* a = Item("A", {}, group);
  MinimapItem* b = Item("B");
  EXPECT_EQ(map->items(), (std::vector<MinimapItem*>{a, b}));
  a->gameObject()->SetActive(false);
  EXPECT_EQ(map->items(), (std::vector<MinimapItem*>{b}));
  a->gameObject()->SetActive(true);
  EXPECT_EQ(map->items(), (std::vector<MinimapItem*>{b, a}));  // back, once, at the end
  // Item a is still switched on itself, but an inactive parent makes it inactive in the hierarchy,
  // and that is what counts.
  group->SetActive(false);
  EXPECT_FALSE(OnMap(a));
  // Disabling the component alone takes the item off too, though its object stays active.
  b->setEnabled(false);
  EXPECT_TRUE(map->items().empty());
}

TEST_F(MinimapTest, RemovedItemLeavesAtOnceAndNeverComesBack) {
  MinimapItem* trigger = Item("Hand-over");
  trigger->RemoveItem();
  EXPECT_TRUE(trigger->removed());
  EXPECT_FALSE(OnMap(trigger));
  // The hand-over then deactivates its object; a later reactivation keeps it off.
  trigger->gameObject()->SetActive(false);
  // For an ordinary item this would put it back on the map; removal is permanent and outlasts any
  // activation.
  trigger->gameObject()->SetActive(true);
  EXPECT_FALSE(OnMap(trigger));
  trigger->RemoveItem();  // twice is harmless
  EXPECT_TRUE(map->items().empty());
}

TEST_F(MinimapTest, DestroyedItemAndDestroyedMapLeaveNoDanglingEntries) {
  MinimapItem* item = Item("Car");
  // The item is not removed by hand, so its destruction has to take it off the list; otherwise the
  // map would keep a pointer to freed memory.
  Destroy(item->gameObject());
  engine.Tick(1.0 / 60);
  EXPECT_TRUE(map->items().empty());

  MinimapItem* other = Item("Other");
  Destroy(map->gameObject());
  engine.Tick(1.0 / 60);
  EXPECT_EQ(Minimap::Instance(), nullptr);
  other->gameObject()->SetActive(false);  // leaving a map that is gone is a no-op
  other->gameObject()->SetActive(true);
}

TEST(MinimapScene, ItemsBuiltBeforeTheMapRegisterWithIt) {
  Engine engine;
  // The map is created last on purpose: it has to pick up the active items that are already there,
  // and skip the one that was switched off before the map existed.
  engine.RegisterScene({"Level", [] {
                          GameObject::Create("Task")->AddComponent<MinimapItem>()->icon = "objective";
                          GameObject* hidden = GameObject::Create("Later");
                          hidden->AddComponent<MinimapItem>();
                          hidden->SetActive(false);
                          GameObject::Create("Minimap")->AddComponent<Minimap>();
                        }});
  engine.LoadSceneImmediately("Level");
  Minimap* map = Minimap::Instance();
  ASSERT_NE(map, nullptr);
  ASSERT_EQ(map->items().size(), 1u);
  EXPECT_EQ(map->items()[0]->gameObject()->name(), "Task");
  // An item skipped at first joins like any other once it is switched on. FindPath() also finds
  // inactive objects.
  engine.FindPath("Later")->SetActive(true);
  EXPECT_EQ(map->items().size(), 2u);
}

TEST_F(MinimapTest, MarksPlaceIconsRelativeToTheTarget) {
  // Offsets have x to the right and y up on the map, and are divided by the zoom: an item at (20,
  // 5, 10) is 10 away from the target along x, so zoom 2 gives (5, 0), and its height plays no
  // part. When the map turns, the target's yaw is taken off the heading: 0 - 90 = -90.
  struct Case {
    const char* what;
    float targetYaw;
    bool rotate;
    float zoom;
    Vec3 item;
    float itemYaw;
    Vec2 offset;
    float heading;
    bool inView;
  };
  // The target stands at (10, 0, 10).
  const Case cases[] = {
      {"north up, ahead", 0, false, 1, {10, 0, 30}, 0, {0, 20}, 0, true},
      {"north up ignores target yaw", 90, false, 2, {20, 5, 10}, 45, {5, 0}, 45, true},
      {"turns with the target", 90, true, 1, {30, 0, 10}, 90, {0, 20}, 0, true},
      {"behind when turned", 90, true, 1, {0, 0, 10}, 0, {0, -10}, -90, true},
      // Facing +x, the target's right is -z: on the map's right, as on the screen.
      {"right of a turned target", 90, true, 1, {10, 0, 0}, 90, {10, 0}, 0, true},
      {"beyond the edge", 0, false, 1, {10, 0, 200}, 180, {0, 190}, 180, false},
  };
  GameObject* player = GameObject::Create("Player");
  player->transform().setPosition({10, 0, 10});
  map->setTarget(player);
  MinimapItem* item = Item("Item");
  std::vector<MinimapMark> marks;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    player->transform().setEulerAngles({0, c.targetYaw, 0});
    map->rotateWithTarget = c.rotate;
    map->zoom = c.zoom;
    item->transform().setPosition(c.item);
    item->transform().setEulerAngles({0, c.itemYaw, 0});
    // The same vector is used for each case, so a size of 1 also shows that Marks() replaces old
    // contents. An item out of view still gets a mark, with inView false.
    ASSERT_TRUE(map->Marks(marks));
    ASSERT_EQ(marks.size(), 1u);
    EXPECT_EQ(marks[0].item, item);
    EXPECT_EQ(marks[0].icon, "objective");
    EXPECT_NEAR(marks[0].offset.x, c.offset.x, 1e-3f);
    EXPECT_NEAR(marks[0].offset.y, c.offset.y, 1e-3f);
    // Angles are compared modulo 360: remainder() brings the difference into -180 to 180, so 180
    // and -180 count as equal.
    EXPECT_NEAR(std::abs(std::remainder(marks[0].heading - c.heading, 360.0f)), 0, 1e-2f);
    EXPECT_EQ(marks[0].inView, c.inView);
  }
}

TEST_F(MinimapTest, WithoutATargetNothingIsPlaced) {
  Item("Item", {5, 0, 5});
  // Starts with three stale entries to show that the vector is emptied even when Marks() returns
  // false.
  std::vector<MinimapMark> marks(3);
  EXPECT_FALSE(map->Marks(marks));
  EXPECT_TRUE(marks.empty());
  EXPECT_EQ(map->ToMap({5, 0, 5}), (Vec2{0, 0}));
  GameObject* player = GameObject::Create("Player");
  map->setTarget(player);
  Destroy(player);
  engine.Tick(1.0 / 60);
  EXPECT_EQ(map->target(), nullptr);  // a destroyed target reads as none
  EXPECT_FALSE(map->Marks(marks));
}

}  // namespace
}  // namespace kl::test
