#include "platform/ui/EventSystem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/input/InputState.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Modal.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "tests/platform/ui/UiScene.h"

namespace kl::test {
namespace {

class Routing : public UiScene {
 protected:
  Routing() { events.SetScreenSize(1280, 720); }
  // A button centred at (x, y) in reference units from the top-left, 100x40.
  Button* MakeButton(GameObject* parent, const std::string& name, Vec2 at, std::vector<std::string>* log) {
    GameObject* o = Box(parent, name, {0, 0}, {100, 40}, at);
    auto* b = o->AddComponent<Button>();
    b->onClick.AddListener([log, name] { log->push_back(name); });
    return b;
  }
  ui::EventSystem events{engine};
  std::vector<std::string> clicks;
};

TEST_F(Routing, TopmostHitIsHighestCanvasThenLastSibling) {
  GameObject* front = MakeCanvas("Front", 5);
  GameObject* back = MakeCanvas("Back", 0);  // created later, but sorted below
  MakeButton(back, "Back", {100, 100}, &clicks);
  MakeButton(front, "First", {100, 100}, &clicks);
  MakeButton(front, "Second", {110, 100}, &clicks);  // later sibling, overlapping

  events.Tap({105, 100});
  events.Tap({55, 100});  // only First and Back are under this point
  events.Tap({158, 100});  // only Second
  EXPECT_EQ(clicks, (std::vector<std::string>{"Second", "First", "Second"}));

  front->GetComponent<Canvas>()->sortOrder = -1;
  events.Tap({55, 100});
  EXPECT_EQ(clicks.back(), "Back");
}

TEST_F(Routing, HitsPassThroughGroupsThatDoNotBlockAndStopAtLockedOnes) {
  GameObject* canvas = MakeCanvas("C");
  MakeButton(canvas, "Below", {100, 100}, &clicks);
  GameObject* overlay = Box(canvas, "Overlay", {0, 0}, {400, 400}, {200, 200});
  auto* group = overlay->AddComponent<CanvasGroup>();

  events.Tap({100, 100});  // the overlay's image swallows it
  EXPECT_TRUE(clicks.empty());
  group->setBlocksRaycasts(false);
  events.Tap({100, 100});
  EXPECT_EQ(clicks, (std::vector<std::string>{"Below"}));

  // A locked panel still catches the touch, but its button does not click.
  group->setBlocksRaycasts(true);
  group->setInteractable(false);
  MakeButton(overlay, "Locked", {100, 100}, &clicks);
  events.Tap({100, 100});
  EXPECT_EQ(clicks.size(), 1u);
}

TEST_F(Routing, LabelHitClicksItsButtonAndReleaseElsewhereDoesNot) {
  GameObject* canvas = MakeCanvas("C");
  Button* b = MakeButton(canvas, "Play", {200, 200}, &clicks);
  GameObject* label = GameObject::Create("Label", b->gameObject());
  label->AddComponent<RectTransform>()->Stretch();
  label->AddComponent<Text>("PLAY")->setRaycastTarget(true);

  events.Tap({200, 200});
  events.PointerDown(PointerEventData::kMouse, {200, 200});
  events.PointerUp(PointerEventData::kMouse, {600, 600});  // slid off: cancelled
  events.PointerDown(3, {600, 600});
  events.PointerUp(3, {200, 200});  // pressed elsewhere: no click either
  EXPECT_EQ(clicks, (std::vector<std::string>{"Play"}));
}

TEST_F(Routing, TapsFlipTogglesAndDragsMoveSliders) {
  GameObject* canvas = MakeCanvas("C");
  auto* toggle = Box(canvas, "Sound", {0, 0}, {50, 50}, {50, 50})->AddComponent<Toggle>();
  // A 400-unit track from x 100 to 500 at y 300.
  auto* slider = Box(canvas, "Volume", {0, 0}, {400, 20}, {300, 300})->AddComponent<Slider>();
  std::vector<float> values;
  slider->onValueChanged.AddListener([&](float v) { values.push_back(v); });

  events.Tap({50, 50});
  EXPECT_TRUE(toggle->isOn());
  events.Drag({200, 300}, {400, 300}, 2);
  EXPECT_EQ(values, (std::vector<float>{0.25f, 0.5f, 0.75f}));
  events.Drag({400, 300}, {900, 300});  // off the end: clamped
  EXPECT_FLOAT_EQ(slider->value(), 1);
}

TEST_F(Routing, EventTriggerGetsDownDragAndEndDragOnlyAfterRealMovement) {
  GameObject* wheel = Box(MakeCanvas("C"), "Wheel", {0, 0}, {200, 200}, {300, 300});
  auto* trigger = wheel->AddComponent<EventTrigger>();
  std::vector<std::string> seen;
  auto note = [&](const char* what) {
    return [&seen, what](PointerEventData& e) {
      seen.push_back(std::string(what) + "@" + std::to_string(static_cast<int>(e.position.x)));
    };
  };
  trigger->AddListener(EventTriggerType::PointerDown, note("down"));
  trigger->AddListener(EventTriggerType::BeginDrag, note("begin"));
  trigger->AddListener(EventTriggerType::Drag, note("drag"));
  trigger->AddListener(EventTriggerType::EndDrag, note("end"));

  events.PointerDown(0, {300, 300});
  events.PointerMove(0, {302, 300});  // under the drag threshold
  events.PointerUp(0, {302, 300});
  EXPECT_EQ(seen, (std::vector<std::string>{"down@300"}));  // no drag, so no end of drag

  seen.clear();
  events.Drag({300, 300}, {340, 300}, 2);
  EXPECT_EQ(seen, (std::vector<std::string>{"down@300", "begin@320", "drag@320", "drag@340", "end@340"}));
}

TEST_F(Routing, TouchesFromInputStateRouteLikeTheMouse) {
  InputState input;
  MakeButton(MakeCanvas("C"), "Go", {100, 100}, &clicks);
  input.TouchDown(0, {100, 100});
  input.TouchUp(0, {100, 100});  // same batch: held over to the next frame
  input.BeginFrame(0.016f);
  events.Process(input);
  EXPECT_TRUE(clicks.empty());
  input.BeginFrame(0.016f);
  events.Process(input);
  EXPECT_EQ(clicks, (std::vector<std::string>{"Go"}));

  input.PressMouseButton(0);
  input.SetMousePosition({100, 100});
  input.BeginFrame(0.016f);
  events.Process(input);
  input.ReleaseMouseButton(0);
  input.BeginFrame(0.016f);
  events.Process(input);
  EXPECT_EQ(clicks.size(), 2u);
}

TEST_F(Routing, ArrowsMoveSelectionAndReturnClicksIt) {
  GameObject* canvas = MakeCanvas("C");
  MakeButton(canvas, "Top", {640, 100}, &clicks);
  MakeButton(canvas, "Middle", {640, 300}, &clicks);
  Button* bottom = MakeButton(canvas, "Bottom", {640, 500}, &clicks);
  MakeButton(canvas, "Right", {1000, 320}, &clicks)->setInteractable(false);

  events.Submit();  // nothing selected yet
  events.Navigate({0, 1});  // the first arrow selects the first control
  events.Navigate({0, 1});
  events.Submit();
  events.Navigate({1, 0});  // the only control to the right is locked
  events.Navigate({0, 1});
  events.Submit();
  events.Navigate({0, -1});
  events.Navigate({0, -1});
  events.Navigate({0, -1});  // nothing further up: stays
  events.Submit();
  EXPECT_EQ(clicks, (std::vector<std::string>{"Middle", "Bottom", "Top"}));

  events.SetSelected(bottom);
  events.Tap({20, 700});  // pointing ends keyboard selection
  events.Submit();
  EXPECT_EQ(clicks.size(), 3u);
}

TEST_F(Routing, TappedFieldTakesTypingUntilReturnOrATapElsewhere) {
  GameObject* canvas = MakeCanvas("C");
  auto* field = Box(canvas, "Name", {0, 0}, {300, 40}, {200, 100})->AddComponent<InputField>();
  std::vector<std::string> ends;
  field->onEndEdit.AddListener([&](std::string t) { ends.push_back(t); });
  InputState input;

  events.Tap({200, 100});
  EXPECT_TRUE(field->isFocused());
  input.TypeText("Ana");
  input.PressKey("backspace");
  input.PressKey("return");  // text, then Backspace, then Return, all in one frame
  input.BeginFrame(0.016f);
  events.Process(input);
  EXPECT_EQ(ends, (std::vector<std::string>{"An"}));
  EXPECT_EQ(events.focusedField(), nullptr);

  events.Tap({200, 100});
  events.TypeText("a");
  events.Tap({900, 600});
  EXPECT_EQ(ends, (std::vector<std::string>{"An", "Ana"}));
}

}  // namespace
}  // namespace kl::test

namespace kl::test {
namespace {

// A screen with a button, and a small modal dialog over another part of it.
class ModalDialog : public Routing {
 protected:
  ModalDialog() {
    canvas = MakeCanvas("C");
    MakeButton(canvas, "Behind", {100, 100}, &clicks);
    MakeButton(canvas, "Also Behind", {640, 600}, &clicks);
    dialog = Box(canvas, "Dialog", {0, 0}, {400, 200}, {640, 360});
    MakeButton(dialog, "Inside", {200, 100}, &clicks);  // the dialog's centre
    modal = dialog->AddComponent<Modal>();
    modal->onBack = [this] { dialog->SetActive(false); };
  }
  GameObject* canvas;
  GameObject* dialog;
  Modal* modal;
};

TEST_F(ModalDialog, APressOutsideReachesNothingBehindItAndOneInsideWorks) {
  events.Tap({100, 100});  // a button in plain view, but behind the open dialog
  events.Tap({640, 600});
  events.Tap({640, 300});  // on the dialog's face: no control there
  EXPECT_TRUE(clicks.empty());
  EXPECT_EQ(events.Raycast({100, 100}), nullptr);
  events.Tap({640, 360});
  EXPECT_EQ(clicks, (std::vector<std::string>{"Inside"}));

  dialog->SetActive(false);  // closed: the screen takes presses again
  events.Tap({100, 100});
  EXPECT_EQ(clicks.back(), "Behind");
}

TEST_F(ModalDialog, KeysStayInsideAndBackClosesItUsingTheKeyUp) {
  InputState input;
  input.PressKey("down");
  input.BeginFrame(0.016f);
  events.Process(input);
  ASSERT_NE(events.selected(), nullptr);
  EXPECT_EQ(events.selected()->gameObject()->name(), "Inside");  // nothing behind is reachable

  input.ReleaseKey("down");
  input.PressKey("escape");
  input.BeginFrame(0.016f);
  events.Process(input);
  EXPECT_FALSE(dialog->activeSelf());
  EXPECT_FALSE(input.KeyDown("escape"));  // used up: the screen behind does not see it

  input.ReleaseKey("escape");
  input.BeginFrame(0.016f);
  input.PressKey("escape");
  input.BeginFrame(0.016f);
  events.Process(input);  // no dialog open: the key is left for the screens
  EXPECT_TRUE(input.KeyDown("escape"));
}

TEST_F(ModalDialog, TheTopmostOfTwoOpenDialogsTakesThePresses) {
  GameObject* notice = Box(canvas, "Notice", {0, 0}, {200, 100}, {640, 360});
  MakeButton(notice, "Notice OK", {100, 50}, &clicks);
  notice->AddComponent<Modal>();
  EXPECT_EQ(Modal::Topmost(engine), notice->GetComponent<Modal>());
  events.Tap({640, 360});
  EXPECT_EQ(clicks, (std::vector<std::string>{"Notice OK"}));
  events.Tap({490, 360});  // on the first dialog, outside the notice
  EXPECT_EQ(clicks.size(), 1u);
}

}  // namespace
}  // namespace kl::test
