/*
 * Checks the screen rectangles that anchors, pivots, sizes, local scale and canvas scale produce
 * together. The tests build a small hierarchy and ask for its rectangles at one or more screen
 * sizes, so a wrong step shows up as shifted or resized numbers. Positions count from the
 * top-left, with y growing downwards.
 */
#include <gtest/gtest.h>

#include "tests/platform/ui/UiScene.h"

namespace kl::test {
namespace {

// Compares with a tolerance of 0.01 pixel, because the rectangles come from float arithmetic.
void ExpectRect(const Rect& r, Rect expected) {
  EXPECT_NEAR(r.x, expected.x, 0.01f);
  EXPECT_NEAR(r.y, expected.y, 0.01f);
  EXPECT_NEAR(r.width, expected.width, 0.01f);
  EXPECT_NEAR(r.height, expected.height, 0.01f);
}

using Layout = UiScene;

TEST_F(Layout, CanvasScaleBlendsWidthAndHeight) {
  Canvas* c = MakeCanvas("C")->GetComponent<Canvas>();
  struct Case { float w, h, match, scale; };
  // Scales are relative to 1280x720. At 2560x720 the ratios are 2 and 1, and an even match gives
  // the square root of 2; a plain average would give 1.5.
  const Case cases[] = {
      {1280, 720, 0.5f, 1},
      {2560, 1440, 0.5f, 2},
      {2560, 720, 0, 2},     // follows width
      {2560, 720, 1, 1},     // follows height
      {2560, 720, 0.5f, 1.41421f},  // geometric mean of 2 and 1
  };
  for (const Case& k : cases) {
    c->matchWidthOrHeight = k.match;
    EXPECT_NEAR(c->ScaleFor(k.w, k.h), k.scale, 1e-4f) << k.w << "x" << k.h << " match " << k.match;
  }
  c->scaleMode = Canvas::ScaleMode::ConstantPixelSize;
  EXPECT_EQ(c->ScaleFor(2560, 1440), 1);
}

TEST_F(Layout, StretchedPanelFillsAnyScreenAndPinnedButtonKeepsItsCorner) {
  GameObject* canvas = MakeCanvas("C");
  canvas->GetComponent<Canvas>()->matchWidthOrHeight = 1;  // follow the height
  GameObject* panel = GameObject::Create("Panel", canvas);
  panel->AddComponent<RectTransform>()->Stretch();
  // A 200x100 button whose top-right corner sits 20 units in from the panel's.
  GameObject* button = Element(panel, "Close", {1, 0}, {200, 100});
  auto* rt = button->GetComponent<RectTransform>();
  rt->pivot = {1, 0};
  rt->anchoredPosition = {-20, 20};

  ExpectRect(panel->GetComponent<RectTransform>()->ScreenRect(1280, 720), {0, 0, 1280, 720});
  // The top-right corner is at 1280 - 20 = 1260, and the 200 width puts the left edge at 1060.
  ExpectRect(rt->ScreenRect(1280, 720), {1060, 20, 200, 100});

  // A wider screen at twice the height: scale 2, so the canvas is 1200x720 units.
  ExpectRect(panel->GetComponent<RectTransform>()->ScreenRect(2400, 1440), {0, 0, 2400, 1440});
  // Offset and size both double with the scale: 2400 - 40 - 400 = 1960.
  ExpectRect(rt->ScreenRect(2400, 1440), {2400 - 40 - 400, 40, 400, 200});
}

TEST_F(Layout, StretchWithMarginsGrowsWithParentWhileFixedSizeDoesNot) {
  GameObject* canvas = MakeCanvas("C");
  canvas->GetComponent<Canvas>()->scaleMode = Canvas::ScaleMode::ConstantPixelSize;
  GameObject* bar = GameObject::Create("Bar", canvas);
  auto* stretch = bar->AddComponent<RectTransform>();
  stretch->anchorMin = {0, 1};
  stretch->anchorMax = {1, 1};
  stretch->pivot = {0.5f, 1};
  stretch->sizeDelta = {-100, 50};  // 50 in from each side, 50 tall, on the bottom edge
  stretch->anchoredPosition = {0, 0};
  GameObject* fixed = Element(canvas, "Fixed", {0.5f, 0.5f}, {300, 100}, {10, -10});

  // The size delta adds to the anchored span: 1280 - 100 = 1180 wide. The pivot on the bottom edge
  // puts the top at 720 - 50 = 670.
  ExpectRect(stretch->ScreenRect(1280, 720), {50, 670, 1180, 50});
  ExpectRect(stretch->ScreenRect(1920, 1080), {50, 1030, 1820, 50});
  // The centre is 640 + 10, 360 - 10; taking off half of 300x100 gives 500,300.
  ExpectRect(fixed->GetComponent<RectTransform>()->ScreenRect(1280, 720), {500, 300, 300, 100});
  ExpectRect(fixed->GetComponent<RectTransform>()->ScreenRect(1920, 1080), {820, 480, 300, 100});
}

TEST_F(Layout, LocalScaleShrinksElementAndChildrenAboutThePivot) {
  GameObject* canvas = MakeCanvas("C");
  GameObject* fill = Element(canvas, "Fill", {0.5f, 0.5f}, {400, 40});
  // Moves the pivot to the middle of the left edge, so that point, not the box's centre, now sits
  // at 640,360.
  fill->GetComponent<RectTransform>()->pivot = {0, 0.5f};
  fill->transform().setLocalScale({0.6f, 1, 1});  // a bar at 60 %
  GameObject* tip = GameObject::Create("Tip", fill);
  tip->AddComponent<RectTransform>()->Stretch();

  // The left edge stays put at the pivot; width 400 * 0.6.
  ExpectRect(fill->GetComponent<RectTransform>()->ScreenRect(1280, 720), {640, 340, 240, 40});
  // The stretched child takes its parent's scale once: 400 * 0.6 = 240, not 144.
  ExpectRect(tip->GetComponent<RectTransform>()->ScreenRect(1280, 720), {640, 340, 240, 40});
}

TEST_F(Layout, ObjectWithoutRectTransformCoversItsParent) {
  GameObject* canvas = MakeCanvas("C");
  GameObject* box = Element(canvas, "Box", {0, 0}, {100, 50}, {50, 25});
  GameObject* plain = GameObject::Create("Plain", box);
  ExpectRect(RectTransform::ScreenRectOf(plain, 1280, 720), {0, 0, 100, 50});
  // With no parent to cover, the object gets the whole screen.
  ExpectRect(RectTransform::ScreenRectOf(GameObject::Create("Loose"), 800, 600), {0, 0, 800, 600});
}

}  // namespace
}  // namespace kl::test
