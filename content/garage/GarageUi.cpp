/*
 * Assembles pop-ups, stat bars, balance chips and the loading cover from panels, labels and
 * images. Notice and Confirmation both start from PopUp, which returns a hidden panel with its
 * Dialogue, and then add buttons at the places PopUpButton gives. The button handlers capture the
 * raw Dialogue pointer, which is a component of the same panel the buttons sit on. StatBar and
 * BalanceChip instead return the part that is written to later.
 */
#include "content/garage/GarageUi.h"

#include "content/LevelThumbnail.h"
#include "game/frontend/widgets/PanelFade.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace kl::content {

// Opaque and modal: nothing behind a pop-up takes a press, the back key closes it.
Dialogue* PopUp(GameObject* parent, const std::string& name, const std::string& message) {
  GameObject* panel = Panel(parent, name, {{0.5f, 0.5f}, {640, 300}, {}});
  Card(panel);
  panel->AddComponent<PanelFade>();
  auto* dialogue = panel->AddComponent<Dialogue>();
  MakeModal(panel, [dialogue] { dialogue->HideDialogue(); });
  Text* text = Label(panel, "Message", message, {{0.5f, 0.35f}, {580, 120}, {}});
  text->setFontSize(ui::style::kHeading - 6);
  panel->SetActive(false);
  return dialogue;
}

Dialogue* Notice(GameObject* parent, const std::string& name, const std::string& message) {
  Dialogue* dialogue = PopUp(parent, name, message);
  Primary(MakeButton(dialogue->gameObject(), "OK", "OK", [dialogue] { dialogue->HideDialogue(); }, PopUpButton(0, true)));
  return dialogue;
}

Dialogue* Confirmation(GameObject* parent, const std::string& name, const std::string& message,
                       std::function<void()> onConfirm) {
  Dialogue* dialogue = PopUp(parent, name, message);
  // Hides itself before calling onConfirm, so a pop-up that onConfirm opens does not share the
  // screen with this one. onConfirm must hold a callable, since calling an empty std::function
  // throws.
  Primary(MakeButton(dialogue->gameObject(), "Confirm", "Confirm", [dialogue, onConfirm] {
    dialogue->HideDialogue();
    onConfirm();
  }, PopUpButton(0)));
  MakeButton(dialogue->gameObject(), "Cancel", "Cancel", [dialogue] { dialogue->HideDialogue(); }, PopUpButton(1));
  return dialogue;
}

// `alone` overrides the slot, and a slot other than 0 lands on the right. On the 640-pixel pop-up
// the two centres are 192 and 448, which leaves 56 pixels between the 200-pixel buttons.
Place PopUpButton(int slot, bool alone) {
  float x = alone ? 0.5f : (slot == 0 ? 0.3f : 0.7f);
  return {{x, 0.8f}, {200, 60}, {}};
}

// The columns are shares of the row's width. In a row 480 wide the caption spans 0 to 144, the
// track 168 to 408 and the value about 413 to 480, so they do not overlap.
Bar* StatBar(GameObject* parent, const std::string& name, Place place, const std::string& caption) {
  GameObject* row = Panel(parent, name, place);
  Label(row, "Caption", caption.empty() ? name : caption, {{0.15f, 0.5f}, {place.size.x * 0.3f, place.size.y}, {}})->setFontSize(ui::style::kCaption);
  GameObject* track = Panel(row, "Track", {{0.6f, 0.5f}, {place.size.x * 0.5f, place.size.y * 0.4f}, {}});
  track->AddComponent<Image>(std::string(ui::style::kPill))->setColor(ui::style::kSurfaceHigh);
  GameObject* fill = GameObject::Create("Fill", track);
  auto* rect = fill->AddComponent<RectTransform>();
  rect->Stretch();
  rect->pivot = {0, 0.5f};  // shrinking the x scale keeps the left edge in place
  fill->AddComponent<Image>(std::string(ui::style::kPill))->setColor(ui::style::kPrimary);
  auto* bar = row->AddComponent<Bar>();
  bar->Bars = Bar::BarType::SingleWithText;
  bar->Bar1 = fill;
  bar->BarValue = Label(row, "Value", "", {{0.93f, 0.5f}, {place.size.x * 0.14f, place.size.y}, {}});
  bar->BarValue->setFontSize(ui::style::kCaption);
  return bar;
}

// The caption and the figure are children of `parent`, not of the chip, and the figure's object
// carries the plain `name`. The figure is shifted 20 pixels right to clear the glyph: on the
// 210-pixel pill the glyph ends at 46 and the figure's box starts at 55.
Text* BalanceChip(GameObject* parent, const std::string& name, std::string_view icon, Color color, Vec2 anchor) {
  GameObject* chip = Panel(parent, name + " Chip", {anchor, {210, 52}, {}});
  chip->AddComponent<Image>(std::string(ui::style::kPill))->setColor(ui::style::kSurface);
  chip->GetComponent<Image>()->setRaycastTarget(false);
  Icon(chip, "Icon", icon, {{0, 0.5f}, {32, 32}, {30, 0}}, color);
  Label(parent, name + " Caption", name, {anchor, {100, 20}, {0, 38}})->setFontSize(ui::style::kCaption);
  return Label(parent, name, "0", {anchor, {140, 50}, {20, 0}});
}

GameObject* LoadingCover(GameObject* parent) {
  GameObject* cover = Panel(parent, "Loading");
  cover->AddComponent<Image>()->setColor(ui::style::kInk);
  // Offsets are from the middle and grow downward, so this picture spans -250 to -50, above the
  // name centred at 20.
  ShowsStoredLevelThumbnail(cover, {{0.5f, 0.5f}, {360, 200}, {0, -150}});
  Text* name = Label(cover, "Level Name", "", {{0.5f, 0.5f}, {600, 80}, {0, 20}});
  name->setFontSize(ui::style::kTitle);
  ShowsLevelName(name);
  Label(cover, "Label", "Loading...", {{0.5f, 0.5f}, {400, 50}, {0, 80}})->setColor(ui::style::kTextDim);
  cover->SetActive(false);
  return cover;
}

}  // namespace kl::content
