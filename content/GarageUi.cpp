/*
 * Small building blocks for menu screens: pop-ups, stat bars and a loading cover. The notice and
 * the confirmation are the same hidden pop-up with different buttons, placed by one shared
 * function so that they line up. Pop-ups and the cover start inactive and must be shown by the
 * caller.
 */
#include "content/GarageUi.h"

#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace kl::content {

// Adds no buttons, so a caller that uses it directly must supply a way to close it.
Dialogue* PopUp(GameObject* parent, const std::string& name, const std::string& message) {
  GameObject* panel = Panel(parent, name, {{0.5f, 0.5f}, {640, 300}, {}});
  panel->AddComponent<Image>()->setColor({0.1f, 0.1f, 0.12f, 0.95f});
  auto* dialogue = panel->AddComponent<Dialogue>();
  Label(panel, "Message", message, {{0.5f, 0.35f}, {580, 120}, {}});
  panel->SetActive(false);
  return dialogue;
}

Dialogue* Notice(GameObject* parent, const std::string& name, const std::string& message) {
  Dialogue* dialogue = PopUp(parent, name, message);
  MakeButton(dialogue->gameObject(), "OK", "OK", [dialogue] { dialogue->HideDialogue(); }, PopUpButton(0, true));
  return dialogue;
}

// The callback is copied into the button's handler and outlives this call. It must not be empty,
// since it is called without a check.
Dialogue* Confirmation(GameObject* parent, const std::string& name, const std::string& message,
                       std::function<void()> onConfirm) {
  Dialogue* dialogue = PopUp(parent, name, message);
  MakeButton(dialogue->gameObject(), "Confirm", "Confirm", [dialogue, onConfirm] {
    // Closed before the callback runs, so a further dialogue opened by the callback is not left
    // beneath this one.
    dialogue->HideDialogue();
    onConfirm();
  }, PopUpButton(0));
  MakeButton(dialogue->gameObject(), "Cancel", "Cancel", [dialogue] { dialogue->HideDialogue(); }, PopUpButton(1));
  return dialogue;
}

// Slot 0 is the left button and any other slot the right one; when alone is set, the slot is
// ignored and the button is centred.
Place PopUpButton(int slot, bool alone) {
  float x = alone ? 0.5f : (slot == 0 ? 0.3f : 0.7f);
  return {{x, 0.8f}, {200, 60}, {}};
}

// The parts take their widths from the row: for 480 x 34 the caption is 144 wide, the track 240 x
// 17 and the value about 67.
Bar* StatBar(GameObject* parent, const std::string& name, Place place) {
  GameObject* row = Panel(parent, name, place);
  Label(row, "Caption", name, {{0.15f, 0.5f}, {place.size.x * 0.3f, place.size.y}, {}});
  GameObject* track = Panel(row, "Track", {{0.6f, 0.5f}, {place.size.x * 0.5f, place.size.y * 0.5f}, {}});
  track->AddComponent<Image>()->setColor({0.2f, 0.2f, 0.25f, 1});
  GameObject* fill = GameObject::Create("Fill", track);
  auto* rect = fill->AddComponent<RectTransform>();
  rect->Stretch();
  rect->pivot = {0, 0.5f};  // shrinking the x scale keeps the left edge in place
  fill->AddComponent<Image>()->setColor({0.95f, 0.7f, 0.1f, 1});
  auto* bar = row->AddComponent<Bar>();
  bar->Bars = Bar::BarType::SingleWithText;
  bar->Bar1 = fill;
  bar->BarValue = Label(row, "Value", "", {{0.93f, 0.5f}, {place.size.x * 0.14f, place.size.y}, {}});
  return bar;
}

GameObject* LoadingCover(GameObject* parent) {
  GameObject* cover = Panel(parent, "Loading");
  cover->AddComponent<Image>()->setColor({0, 0, 0, 1});
  Label(cover, "Label", "Loading...", {{0.5f, 0.5f}, {400, 80}, {}});
  cover->SetActive(false);
  return cover;
}

}  // namespace kl::content
