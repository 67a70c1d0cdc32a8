/*
 * Drives each widget through its public calls on a canvas from the fixture and compares what comes
 * back. Event tests let a listener append to a local vector and compare the whole sequence at the
 * end, so an extra, missing or reordered event fails as well as a wrong value. The engine is
 * ticked only where a destroyed toggle has to leave its group; the other results must follow
 * straight from the calls.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"
#include "tests/platform/ui/UiScene.h"

namespace kl::test {
namespace {

using Widgets = UiScene;

// Each row builds its own canvas, panel and button in the one engine. The return value of Click
// and the listener count are both checked, so a click that reports success without firing, or the
// reverse, fails.
TEST_F(Widgets, ButtonClickFiresOnlyWhenNothingBlocksIt) {
  struct Case {
    const char* name;
    std::function<void(GameObject* panel, GameObject* button)> setup;
    bool fires;
  };
  const Case cases[] = {
      {"plain", [](GameObject*, GameObject*) {}, true},
      {"inactive itself", [](GameObject*, GameObject* b) { b->SetActive(false); }, false},
      {"inactive parent", [](GameObject* p, GameObject*) { p->SetActive(false); }, false},
      {"not interactable", [](GameObject*, GameObject* b) { b->GetComponent<Button>()->setInteractable(false); }, false},
      {"component disabled", [](GameObject*, GameObject* b) { b->GetComponent<Button>()->setEnabled(false); }, false},
      {"parent group locked",
       [](GameObject* p, GameObject*) { p->AddComponent<CanvasGroup>()->setInteractable(false); }, false},
      {"locked group disabled",
       [](GameObject* p, GameObject*) {
         // The group stays locked, but a disabled group no longer counts, so the button fires.
         auto* g = p->AddComponent<CanvasGroup>();
         g->setInteractable(false);
         g->setEnabled(false);
       },
       true},
      {"own group ignores locked parent",
       [](GameObject* p, GameObject* b) {
         // The button's own new group is unlocked, and ignoring its parents keeps the panel's lock
         // from reaching it.
         p->AddComponent<CanvasGroup>()->setInteractable(false);
         b->AddComponent<CanvasGroup>()->setIgnoreParentGroups(true);
       },
       true},
      {"faded but interactable", [](GameObject* p, GameObject*) { p->AddComponent<CanvasGroup>()->setAlpha(0); }, true},
  };
  for (const Case& c : cases) {
    GameObject* canvas = MakeCanvas(c.name);
    GameObject* panel = GameObject::Create("Panel", canvas);
    GameObject* button = Box(panel, "Button", {0.5f, 0.5f}, {100, 40});
    int clicks = 0;
    // The listener holds this iteration's counter by reference, so a button may be clicked only
    // within its own row.
    button->AddComponent<Button>()->onClick.AddListener([&] { ++clicks; });
    c.setup(panel, button);
    EXPECT_EQ(button->GetComponent<Button>()->Click(), c.fires) << c.name;
    EXPECT_EQ(clicks, c.fires ? 1 : 0) << c.name;
  }
}

// The search goes depth first. "PLAY" lies two levels down under Icon, while "other" is a direct
// child but comes later, so a level-by-level search would name the button "other".
TEST_F(Widgets, ButtonLabelIsFirstTextBelowIt) {
  GameObject* button = Box(MakeCanvas("C"), "Play", {0.5f, 0.5f}, {100, 40});
  auto* b = button->AddComponent<Button>();
  EXPECT_EQ(b->Label(), "");
  GameObject* icon = GameObject::Create("Icon", button);
  GameObject* label = GameObject::Create("Label", icon);
  label->AddComponent<Text>("PLAY");
  GameObject::Create("Second", button)->AddComponent<Text>("other");
  EXPECT_EQ(b->Label(), "PLAY");
  label->SetActive(false);  // a hidden label still names the button
  EXPECT_EQ(b->Label(), "PLAY");
}

// The toggle starts off, so the first call changes nothing. The two recorded events are the first
// switch to on and the click.
TEST_F(Widgets, ToggleReportsOnlyChanges) {
  auto* t = MakeCanvas("C")->AddComponent<Toggle>();
  std::vector<bool> seen;
  t->onValueChanged.AddListener([&](bool on) { seen.push_back(on); });
  t->setIsOn(false);
  t->setIsOn(true);
  t->setIsOn(true);
  // This turns the state off silently. The click below then goes from off to on and reports true;
  // had the state stayed on, it would have reported false.
  t->SetIsOnWithoutNotify(false);
  EXPECT_TRUE(t->Click());
  t->setInteractable(false);
  EXPECT_FALSE(t->Click());
  EXPECT_TRUE(t->isOn());
  EXPECT_EQ(seen, (std::vector<bool>{true, true}));
}

TEST_F(Widgets, ToggleGroupKeepsOneOnAndShowsCheckMarks) {
  GameObject* canvas = MakeCanvas("C");
  auto* group = canvas->AddComponent<ToggleGroup>();
  std::vector<Toggle*> toggles;
  std::vector<std::string> events;
  for (const char* name : {"Tilt", "Buttons", "Steering"}) {
    GameObject* o = GameObject::Create(name, canvas);
    auto* t = o->AddComponent<Toggle>();
    t->graphic = GameObject::Create("Check", o)->AddComponent<Image>();
    // Only the first toggle finds the vector empty, so Tilt starts on. State and group are set
    // before the listener is added, which keeps the setup out of the events.
    t->SetIsOnWithoutNotify(toggles.empty());
    t->setGroup(group);
    t->onValueChanged.AddListener([&events, name](bool on) { events.push_back(std::string(name) + (on ? "+" : "-")); });
    toggles.push_back(t);
  }
  EXPECT_TRUE(toggles[0]->isOn());
  // Switching Steering on makes the group switch Tilt off, and the loser's event comes before the
  // winner's.
  EXPECT_TRUE(toggles[2]->Click());
  EXPECT_EQ(events, (std::vector<std::string>{"Tilt-", "Steering+"}));
  EXPECT_FALSE(toggles[0]->graphic->enabled());
  EXPECT_TRUE(toggles[2]->graphic->enabled());

  toggles[2]->Click();  // the one that is on cannot be switched off by the player
  EXPECT_TRUE(toggles[2]->isOn());
  group->allowSwitchOff = true;
  toggles[2]->Click();
  EXPECT_FALSE(group->AnyTogglesOn());

  // Three toggles joined the group. After the frame two must remain, and toggles[1] may no longer
  // be used.
  Destroy(toggles[1]->gameObject());
  Frame();
  EXPECT_EQ(group->toggles().size(), 2u);
}

// The range starts as 0 to 1, and an event goes out only when the stored value differs after
// clamping and rounding.
TEST_F(Widgets, SliderClampsAndReportsChangedValues) {
  auto* s = MakeCanvas("C")->AddComponent<Slider>();
  std::vector<float> seen;
  s->onValueChanged.AddListener([&](float v) { seen.push_back(v); });
  s->setValue(0.25f);
  s->setValue(3);    // clamped to 1
  s->setValue(7);    // still 1: no event
  s->setValue(-1);   // clamped to 0
  // The value is 0 here, which fits the wider range and is already whole, so neither of these two
  // calls adds an event.
  s->setMaxValue(10);
  s->setWholeNumbers(true);
  // Rounds to the nearest whole number: 4.6 becomes 5, where cutting off would give 4.
  s->setValue(4.6f);
  s->setMinValue(6);  // re-clamps up to 6
  EXPECT_EQ(seen, (std::vector<float>{0.25f, 1, 0, 5, 6}));
  // Measured from the minimum: (6 - 6) / (10 - 6) = 0.
  EXPECT_FLOAT_EQ(s->normalizedValue(), 0.0f);
}

// The slider places its parts through their anchors: the fill spans from the start edge to the
// normalized value, and the handle sits at that value.
TEST_F(Widgets, SliderMovesItsFillAndHandle) {
  GameObject* canvas = MakeCanvas("C");
  auto* s = canvas->AddComponent<Slider>();
  s->fillRect = Element(canvas, "Fill", {0, 0}, {0, 0})->GetComponent<RectTransform>();
  s->handleRect = Element(canvas, "Handle", {0, 0}, {20, 20})->GetComponent<RectTransform>();
  s->setValue(0.75f);
  EXPECT_FLOAT_EQ(s->fillRect->anchorMin.x, 0);
  EXPECT_FLOAT_EQ(s->fillRect->anchorMax.x, 0.75f);
  EXPECT_FLOAT_EQ(s->handleRect->anchorMin.x, 0.75f);
  s->setDirection(Slider::Direction::BottomToTop);
  s->setValue(0.25f);  // grows up from the bottom edge, which is anchor y 1
  // Anchor y grows downwards, so a quarter filled from the bottom runs from 1 - 0.25 = 0.75 to 1.
  EXPECT_FLOAT_EQ(s->fillRect->anchorMin.y, 0.75f);
  EXPECT_FLOAT_EQ(s->fillRect->anchorMax.y, 1);
}

TEST_F(Widgets, InputFieldLimitCountsCharactersNotBytes) {
  GameObject* canvas = MakeCanvas("C");
  auto* field = canvas->AddComponent<InputField>();
  field->textComponent = GameObject::Create("Text", canvas)->AddComponent<Text>();
  field->placeholder = GameObject::Create("Hint", canvas)->AddComponent<Text>("Name");
  std::vector<std::string> changes, ends;
  field->onValueChanged.AddListener([&](std::string t) { changes.push_back(t); });
  field->onEndEdit.AddListener([&](std::string t) { ends.push_back(t); });
  field->setCharacterLimit(4);
  // The limit of 4 keeps Z, o, ë and the space, which take five bytes; a byte limit would have
  // dropped the space.
  field->setText("Zoë Smith");  // 'ë' is two bytes
  EXPECT_EQ(field->text(), "Zoë ");
  EXPECT_EQ(field->textComponent->text(), "Zoë ");
  EXPECT_FALSE(field->placeholder->enabled());

  field->AppendText("x");  // not focused: ignored
  field->ActivateInputField();
  // Takes off the trailing space, leaving "Zoë" for the next call.
  field->Backspace();
  field->Backspace();  // removes the whole 'ë'
  // "Zo" leaves room for two characters, so "é!" goes in and "?" is dropped, with one event for
  // the whole append.
  field->AppendText("é!?");
  EXPECT_EQ(field->text(), "Zoé!");
  field->DeactivateInputField();
  field->DeactivateInputField();  // only the first ends the edit
  EXPECT_EQ(changes, (std::vector<std::string>{"Zoë ", "Zoë", "Zo", "Zoé!"}));
  EXPECT_EQ(ends, (std::vector<std::string>{"Zoé!"}));
}

// NaN has its own row because it fails every less-than test, so a clamp built on those alone would
// let it through.
TEST_F(Widgets, ImageFillAmountIsClamped) {
  auto* image = MakeCanvas("C")->AddComponent<Image>();
  for (auto [in, out] : std::vector<std::pair<float, float>>{{0.4f, 0.4f}, {-2, 0}, {1.5f, 1}, {NAN, 0}}) {
    image->setFillAmount(in);
    EXPECT_EQ(image->fillAmount(), out) << in;
  }
}

}  // namespace
}  // namespace kl::test
