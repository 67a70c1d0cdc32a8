/*
 * Checks which draw calls a tree of UI elements turns into, in what order and with what values,
 * without drawing anything. Each test builds a scene of canvases, runs DrawCanvases once per
 * screen or text size under test with a fresh recording drawer, then compares what the drawer
 * kept. Order is checked through one line of text per call; details such as fill, pivot and font
 * size through the stored draw structs. Highlight and text scale are set through static or free
 * functions rather than on the scene, so the tests that change them put them back.
 */
#include "platform/ui/DrawCanvases.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/IUiDrawer.h"
#include "platform/ui/Modal.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "tests/platform/ui/UiScene.h"

namespace kl::test {
namespace {

// Keeps one line per call, e.g. "image bar 640,360 200x20 fill 0.50 a 1.00".
class RecordingDrawer : public ui::IUiDrawer {
 public:
  void DrawRect(const ui::RectDraw& d) override {
    Note("rect", "", d.rect, d.color.a);
    rects.push_back(d);
  }
  void DrawImage(const ui::ImageDraw& d) override {
    Note("image", std::string(d.sprite), d.rect, d.color.a);
    images.push_back(d);
  }
  void DrawText(const ui::TextDraw& d) override {
    Note("text", std::string(d.text), d.rect, d.color.a);
    texts.push_back(d);
  }
  void DrawFocus(const Rect& r) override { Note("focus", "", r, 1); }
  // The shared sequence across all four kinds of call, so it alone shows how rects, images, texts
  // and focus rings interleave. The vectors below each hold one kind and keep the fields that the
  // text line leaves out.
  std::vector<std::string> calls;
  std::vector<ui::RectDraw> rects;
  std::vector<ui::ImageDraw> images;
  std::vector<ui::TextDraw> texts;

 private:
  // Coordinates and sizes are rounded to whole units and alpha to two decimals, so small float
  // errors don't break a comparison. An empty name still leaves its two surrounding spaces, hence
  // the double space in expected lines such as "rect  0,0".
  void Note(const char* kind, const std::string& what, const Rect& r, float alpha) {
    char line[160];
    std::snprintf(line, sizeof line, "%s %s %.0f,%.0f %.0fx%.0f a %.2f", kind, what.c_str(), r.x, r.y, r.width,
                  r.height, alpha);
    calls.push_back(line);
  }
};

using Drawing = UiScene;

TEST_F(Drawing, CanvasesDrawBySortOrderParentsBeforeChildren) {
  // Created first but with the higher sort order, so its timer has to come last: creation order
  // must not decide between canvases.
  GameObject* hud = MakeCanvas("Hud", 1);
  GameObject* world = MakeCanvas("Menu", 0);
  GameObject* panel = Box(world, "Panel", {0, 0}, {200, 100}, {100, 50});
  GameObject* label = Element(panel, "Title", {0.5f, 0.5f}, {100, 20});
  label->AddComponent<Text>("Garage");
  Box(world, "After", {0, 0}, {10, 10}, {5, 5})->GetComponent<Image>()->setSprite("star");
  // Anchored to the top right corner: 1280 - 50 puts the centre at 1230,20, and half of 100x40 off
  // that gives the expected 1180,0.
  GameObject* timer = Element(hud, "Timer", {1, 0}, {100, 40}, {-50, 20});
  timer->AddComponent<Text>("1:30");
  GameObject* hidden = Box(world, "Hidden", {0, 0}, {10, 10});
  hidden->SetActive(false);
  // An inactive object and a disabled component are two separate ways to be left out; neither may
  // add a line below.
  GameObject::Create("Off", panel)->AddComponent<Image>()->setEnabled(false);

  RecordingDrawer drawer;
  ui::DrawCanvases(engine, drawer, 1280, 720);
  EXPECT_EQ(drawer.calls, (std::vector<std::string>{
                              "rect  0,0 200x100 a 1.00",
                              "text Garage 50,40 100x20 a 1.00",
                              "image star 0,0 10x10 a 1.00",
                              "text 1:30 1180,0 100x40 a 1.00",
                          }));
}

TEST_F(Drawing, GroupAlphasMultiplyAndInvisibleElementsAreSkipped) {
  GameObject* canvas = MakeCanvas("C");
  GameObject* dialog = Element(canvas, "Dialog", {0.5f, 0.5f}, {400, 300});
  dialog->AddComponent<CanvasGroup>()->setAlpha(0.5f);
  GameObject* inner = Box(dialog, "Inner", {0.5f, 0.5f}, {100, 100});
  inner->AddComponent<CanvasGroup>()->setAlpha(0.5f);
  inner->GetComponent<Image>()->setColor({1, 0, 0, 0.8f});
  Box(canvas, "Clear", {0, 0}, {10, 10})->GetComponent<Image>()->setColor(Color::Clear());

  RecordingDrawer drawer;
  ui::DrawCanvases(engine, drawer, 1280, 720);
  // Only Inner is recorded: Dialog has no image of its own and Clear is fully transparent. The
  // assert also guards the indexing that follows.
  ASSERT_EQ(drawer.rects.size(), 1u);
  // 0.5 from the dialog's group, 0.5 from the inner group and 0.8 from the image's colour: 0.5 *
  // 0.5 * 0.8 = 0.2. The red channel stays as set.
  EXPECT_FLOAT_EQ(drawer.rects[0].color.a, 0.2f);
  EXPECT_FLOAT_EQ(drawer.rects[0].color.r, 1);
}

TEST_F(Drawing, FilledImageCarriesFillRotationAndScaledFont) {
  GameObject* canvas = MakeCanvas("C");
  GameObject* wheel = Box(canvas, "Wheel", {0.5f, 0.5f}, {200, 200});
  auto* image = wheel->GetComponent<Image>();
  image->setFillMethod(Image::FillMethod::Radial360);
  image->setFillAmount(0.3f);
  wheel->transform().setLocalEulerAngles({0, 0, -45});
  Element(canvas, "Label", {0.5f, 0.5f}, {100, 20})->AddComponent<Text>("x")->setFontSize(20);

  RecordingDrawer drawer;
  ui::DrawCanvases(engine, drawer, 2560, 1440);  // scale 2
  // No sprite is set here, yet the wheel must arrive as an image, since a plain rect would lose
  // its fill.
  ASSERT_EQ(drawer.images.size(), 1u);
  EXPECT_EQ(drawer.images[0].fillMethod, Image::FillMethod::Radial360);
  EXPECT_FLOAT_EQ(drawer.images[0].fillAmount, 0.3f);
  EXPECT_NEAR(drawer.images[0].rotation, -45, 1e-3f);
  // The pivot is in screen pixels: the middle of 2560x1440.
  EXPECT_FLOAT_EQ(drawer.images[0].pivot.x, 1280);
  EXPECT_FLOAT_EQ(drawer.images[0].pivot.y, 720);
  ASSERT_EQ(drawer.texts.size(), 1u);
  EXPECT_FLOAT_EQ(drawer.texts[0].fontSize, 40);
}


// The dialog on top comes last, over its scrim, even with screen parts made after it;
// the keys' selection gets its ring just before it is drawn.
TEST_F(Drawing, TheModalOnTopDrawsLastOverItsScrimAndTheFocusRingPrecedesItsControl) {
  GameObject* canvas = MakeCanvas("C");
  GameObject* dialog = Box(canvas, "Dialog", {0, 0}, {400, 200}, {640, 360});
  dialog->AddComponent<Modal>()->scrim = {0, 0, 0, 0.5f};
  GameObject* ok = Box(dialog, "OK", {0.5f, 0.5f}, {100, 40});
  auto* button = ok->AddComponent<Selectable>();
  Box(canvas, "Built Later", {0, 0}, {100, 40}, {100, 700});
  Selectable::SetHighlighted(button);
  RecordingDrawer drawer;
  ui::DrawCanvases(engine, drawer, 1280, 720);
  // The selection is static, so it is cleared before the scene that owns the button goes away.
  Selectable::SetHighlighted(nullptr);
  EXPECT_EQ(drawer.calls, (std::vector<std::string>{
                              "rect  50,680 100x40 a 1.00",     // the screen's later part first
                              "rect  0,0 1280x720 a 0.50",      // then the scrim
                              "rect  440,260 400x200 a 1.00",   // the dialog
                              "focus  590,340 100x40 a 1.00",   // the ring, then the control
                              "rect  590,340 100x40 a 1.00",
                          }));
}

}  // namespace
}  // namespace kl::test

namespace kl::test {
namespace {

// The player's text size grows a label, never past its rectangle's height, and never
// below the label's own size in a short rectangle.
TEST_F(Drawing, TextSizeGrowsLabelsWithinTheirHeight) {
  GameObject* menu = MakeCanvas("Menu", 0);
  Element(menu, "Tall", {0.5f, 0.5f}, {300, 80})->AddComponent<Text>("Play")->setFontSize(24);
  Element(menu, "Snug", {0.5f, 0.5f}, {300, 30})->AddComponent<Text>("Hint")->setFontSize(24);
  struct Case {
    // The text scale, then the font size expected for each label. At 1.5 the tall one gets 24 *
    // 1.5 = 36, while the snug one stops at 25.5, which is 0.85 of its height of 30.
    float scale, tall, snug;
  } cases[] = {{1.0f, 24, 24}, {1.5f, 36, 25.5f}, {1.25f, 30, 25.5f}, {3.0f, 36, 25.5f}};  // 3: at most 1.5
  for (const Case& c : cases) {
    ui::SetTextScale(c.scale);
    RecordingDrawer drawer;
    ui::DrawCanvases(engine, drawer, 1280, 720);
    ASSERT_EQ(drawer.texts.size(), 2u);
    EXPECT_FLOAT_EQ(drawer.texts[0].fontSize, c.tall) << c.scale;
    EXPECT_FLOAT_EQ(drawer.texts[1].fontSize, c.snug) << c.scale;
  }
  // Back to the neutral scale, since the setting outlives this scene and would change font sizes
  // in later tests.
  ui::SetTextScale(1);
}

}  // namespace
}  // namespace kl::test
