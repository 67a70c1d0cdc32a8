#include "platform/minimap/MinimapView.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/minimap/MapRoads.h"
#include "platform/minimap/MinimapIcon.h"
#include "platform/physics/BoxCollider.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Style.h"
#include "tests/support/SceneTest.h"

namespace kl::test {
namespace {

// A map following a car at the origin, drawn by a view of the default 200 pixels.
class MinimapViewTest : public SceneTest {
 protected:
  MinimapViewTest() {
    map = GameObject::Create("Minimap")->AddComponent<Minimap>();
    map->setTarget(GameObject::Create("Car"));
    GameObject* panel = GameObject::Create("Map");
    view = panel->AddComponent<MinimapView>();
    roads = GameObject::Create("Roads", panel);
    marks = GameObject::Create("Marks", panel);
    view->roadLayer = roads;
    view->markLayer = marks;
    view->level = [this] { return level; };
    level = GameObject::Create("Level 1");
  }
  std::vector<RectTransform*> Shown(GameObject* layer) {
    std::vector<RectTransform*> out;
    for (GameObject* o : layer->children())
      if (o->activeSelf()) out.push_back(o->GetComponent<RectTransform>());
    return out;
  }
  GameObject* Mark(Vec3 at, std::string_view icon) {
    GameObject* o = GameObject::Create("Mark", nullptr);
    o->transform().setPosition(at);
    o->AddComponent<MinimapItem>()->icon = icon;
    return o;
  }
  float Scale() const { return view->mapSize * 0.5f / map->viewRadius; }  // interface pixels a map pixel

  Minimap* map = nullptr;
  MinimapView* view = nullptr;
  GameObject* roads = nullptr;
  GameObject* marks = nullptr;
  GameObject* level = nullptr;
};

TEST_F(MinimapViewTest, ClipCutsASegmentToTheCircle) {
  struct Case {
    Vec2 a, b;
    bool inside;
    Vec2 a2, b2;  // the part inside, when there is one
  } cases[] = {
      {{-5, 0}, {5, 0}, true, {-5, 0}, {5, 0}},       // wholly inside: unchanged
      {{-20, 0}, {20, 0}, true, {-10, 0}, {10, 0}},   // through: both ends cut
      {{0, 0}, {0, 30}, true, {0, 0}, {0, 10}},       // out through the rim
      {{20, -20}, {20, 20}, false, {}, {}},           // passes by
      {{10, -5}, {10, 5}, false, {}, {}},             // touches the rim only
      {{3, 3}, {3, 3}, true, {3, 3}, {3, 3}},         // a point inside
      {{30, 0}, {30, 0}, false, {}, {}},              // a point outside
  };
  for (const Case& c : cases) {
    Vec2 a = c.a, b = c.b;
    ASSERT_EQ(MinimapView::Clip(a, b, 10), c.inside) << c.a.x << "," << c.a.y << " " << c.b.x << "," << c.b.y;
    if (!c.inside) continue;
    EXPECT_NEAR(a.x, c.a2.x, 1e-4f);
    EXPECT_NEAR(a.y, c.a2.y, 1e-4f);
    EXPECT_NEAR(b.x, c.b2.x, 1e-4f);
    EXPECT_NEAR(b.y, c.b2.y, 1e-4f);
  }
}

TEST_F(MinimapViewTest, DrawsTheRoadsInViewAndGathersThemAgainForAnotherLevel) {
  auto* designed = level->AddComponent<MapRoads>();
  designed->segments = {{{0, 0, -10}, {0, 0, 50}, 8}, {{500, 0, 0}, {600, 0, 0}, 8}};
  Frame();
  std::vector<RectTransform*> shown = Shown(roads);
  ASSERT_EQ(shown.size(), 1u);  // the far one is off the map
  const float k = Scale();
  EXPECT_NEAR(shown[0]->anchoredPosition.x, 0, 1e-3f);
  EXPECT_NEAR(shown[0]->anchoredPosition.y, -20 * k, 1e-3f);  // its middle, 20 m up the map
  EXPECT_NEAR(shown[0]->sizeDelta.x, 8 * k, 1e-3f);
  EXPECT_NEAR(shown[0]->sizeDelta.y, 60 * k + 8 * k, 1e-3f);

  // A level without designed roads: its children tagged "Road" with a box stand in.
  GameObject* second = GameObject::Create("Level 2");
  for (float x : {-15.0f, 15.0f}) {
    GameObject* road = GameObject::Create("Road", second);
    road->setTag("Road");
    road->transform().setPosition({x, 0, 0});
    road->AddComponent<BoxCollider>()->setSize({6, 0.2f, 40});
  }
  GameObject* untagged = GameObject::Create("Kerb", second);
  untagged->AddComponent<BoxCollider>()->setSize({1, 1, 40});
  level = second;
  Frame();
  shown = Shown(roads);
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_NEAR(shown[0]->anchoredPosition.x, -15 * k, 1e-3f);
  EXPECT_NEAR(shown[1]->sizeDelta.y, 40 * k + 6 * k, 1e-3f);
  EXPECT_EQ(roads->childCount(), 2u);  // the first level's piece was used again

  level = nullptr;
  Frame();
  EXPECT_TRUE(Shown(roads).empty());
}

TEST_F(MinimapViewTest, GoalsBeyondTheRimSitOnItAndTrafficOutOfViewIsLeftOut) {
  Mark({0, 0, 1000}, MinimapIcon::kObjective);
  Mark({0, 0, 1000}, MinimapIcon::kTraffic);
  Mark({10, 0, 0}, MinimapIcon::kTraffic);
  Frame();
  std::vector<RectTransform*> shown = Shown(marks);
  ASSERT_EQ(shown.size(), 2u);
  const float k = Scale();
  EXPECT_EQ(shown[0]->gameObject()->name(), "Mark objective");
  EXPECT_NEAR(shown[0]->anchoredPosition.y, -map->viewRadius * 0.9f * k, 1e-3f);
  EXPECT_NEAR(shown[0]->sizeDelta.x, 26, 1e-3f);
  EXPECT_EQ(shown[1]->gameObject()->name(), "Mark traffic");
  EXPECT_NEAR(shown[1]->anchoredPosition.x, 10 * k, 1e-3f);
  EXPECT_NEAR(shown[1]->sizeDelta.x, 13, 1e-3f);
}

// Traffic is not told by red on green alone: it is a turned square (a diamond) with a
// light edge round its red core. A mark reused for a goal loses both.
TEST_F(MinimapViewTest, TrafficIsALightEdgedDiamondAndAReusedMarkForgetsIt) {
  GameObject* car = Mark({10, 0, 0}, MinimapIcon::kTraffic);
  Frame();
  std::vector<RectTransform*> shown = Shown(marks);
  ASSERT_EQ(shown.size(), 1u);
  GameObject* mark = shown[0]->gameObject();
  EXPECT_NEAR(mark->transform().localEulerAngles().z, 45, 1e-3f);
  EXPECT_TRUE(mark->GetComponent<Image>()->sprite().empty());
  EXPECT_EQ(mark->GetComponent<Image>()->color(), ui::style::kText);
  GameObject* core = mark->Find("Core");
  ASSERT_NE(core, nullptr);
  EXPECT_TRUE(core->activeSelf());
  EXPECT_EQ(core->GetComponent<Image>()->color(), ui::style::kBad);

  car->transform().setPosition({0, 0, 1000});  // out of view: traffic is left out
  Mark({0, 0, 10}, MinimapIcon::kObjective);
  Frame();
  shown = Shown(marks);
  ASSERT_EQ(shown.size(), 1u);
  ASSERT_EQ(shown[0]->gameObject(), mark);  // the pool's first piece again
  EXPECT_NEAR(mark->transform().localEulerAngles().z, 0, 1e-3f);
  EXPECT_FALSE(core->activeSelf());
}

}  // namespace
}  // namespace kl::test
