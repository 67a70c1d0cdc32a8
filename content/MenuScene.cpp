/*
 * Builds the menu scene: one canvas with the main menu, garage, level selection, name entry,
 * settings and mode panels. Two components on the canvas, for the player's name and the settings,
 * are made first, and the panel builders then fill in their fields and point button handlers at
 * them. The handlers hold plain pointers, so those components must live as long as the buttons.
 * Cross-references are set only after the panel they point to has been built.
 */
#include "content/MenuScene.h"

#include "content/FreeCash.h"
#include "content/MenuPanels.h"
#include "content/ModePanel.h"
#include "content/Ui.h"
#include "game/frontend/Dialogue.h"
#include "game/frontend/flow/MainMenu.h"
#include "game/frontend/flow/PlayerName.h"
#include "game/frontend/settings/SettingDialogue.h"
#include "game/frontend/toggles/OnOffButton.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"

namespace kl::content {
namespace {

// Makes one control scheme choice: a box with a check mark and a caption, joined to the group its
// sibling choices share. The name serves as both object name and caption.
Toggle* SchemeToggle(GameObject* parent, const std::string& name, ToggleGroup* group, Place place) {
  GameObject* o = Panel(parent, name, place);
  o->AddComponent<Image>()->setColor({0.2f, 0.2f, 0.25f, 1});
  GameObject* check = Panel(o, "Checkmark", {{0.1f, 0.5f}, {30, 30}, {}});
  auto* mark = check->AddComponent<Image>();
  mark->setColor({0.95f, 0.7f, 0.1f, 1});
  // The caption is 60 narrower than the box to leave room for the mark: a box 200 wide gets a
  // caption of 140.
  Label(o, "Label", name, {{0.55f, 0.5f}, {place.size.x - 60, place.size.y}, {}});
  auto* toggle = o->AddComponent<Toggle>();
  // The toggle is given the mark's image, not the box's, as its graphic, so the background is not
  // what shows the state.
  toggle->graphic = mark;
  toggle->setGroup(group);
  return toggle;
}

// Makes a button with an on and an off picture. The name is also part of the picture paths, so
// "Sound" asks for "ui/Sound On" and "ui/Sound Off"; renaming a switch changes which pictures it
// looks for.
OnOffButton* Switch(GameObject* parent, const std::string& name, std::function<void()> onClick, Place place) {
  Button* button = MakeButton(parent, name, name, std::move(onClick), place);
  auto* onOff = button->gameObject()->AddComponent<OnOffButton>();
  onOff->OnImage = "ui/" + name + " On";
  onOff->OffImage = "ui/" + name + " Off";
  return onOff;
}

// The name-entry panel: the typed name is stored by OK; Close only closes.
GameObject* BuildNamePanel(GameObject* canvas, PlayerName* playerName) {
  // Unlike the settings panel, this one is returned still active; the caller switches it off after
  // taking its dialogue.
  GameObject* panel = Panel(canvas, "Player Name Panel", {{0.5f, 0.5f}, {640, 360}, {}});
  panel->AddComponent<Image>()->setColor({0.1f, 0.1f, 0.12f, 0.95f});
  auto* dialogue = panel->AddComponent<Dialogue>();
  Label(panel, "Title", "Your name", {{0.5f, 0.15f}, {400, 60}, {}});
  GameObject* fieldObject = Panel(panel, "Name Field", {{0.5f, 0.45f}, {480, 64}, {}});
  fieldObject->AddComponent<Image>()->setColor({0.25f, 0.25f, 0.3f, 1});
  auto* field = fieldObject->AddComponent<InputField>();
  // The label starts empty and is handed to the field as the place for its text.
  field->textComponent = Label(fieldObject, "Text", "", {{0.5f, 0.5f}, {460, 60}, {}});
  field->setCharacterLimit(16);
  // The name component sits on the canvas, outside this panel, so it has to be given the field
  // before OK can be used.
  playerName->nameInputField = field;
  MakeButton(panel, "OK", "OK", [playerName] { playerName->EnterName(); }, {{0.35f, 0.8f}, {180, 60}, {}});
  MakeButton(panel, "Close", "Close", [dialogue] { dialogue->HideDialogue(); }, {{0.65f, 0.8f}, {180, 60}, {}});
  return panel;
}

// The settings panel: the scheme is stored when it closes; sound and quality switch
// at once.
GameObject* BuildSettingsPanel(GameObject* canvas, SettingDialogue* settings) {
  GameObject* panel = Panel(canvas, "Settings Panel", {{0.5f, 0.5f}, {760, 520}, {}});
  panel->AddComponent<Image>()->setColor({0.1f, 0.1f, 0.12f, 0.95f});
  // The settings component lives on the canvas while its dialogue lives on this panel; this link
  // joins the two.
  settings->dialogue = panel->AddComponent<Dialogue>();
  Label(panel, "Title", "Settings", {{0.5f, 0.1f}, {400, 60}, {}});
  auto* group = panel->AddComponent<ToggleGroup>();
  group->allowSwitchOff = true;  // nothing is chosen before the first run's pick
  settings->Tilt = SchemeToggle(panel, "Tilt", group, {{0.2f, 0.32f}, {200, 60}, {}});
  settings->Buttons = SchemeToggle(panel, "Buttons", group, {{0.5f, 0.32f}, {200, 60}, {}});
  settings->Steering = SchemeToggle(panel, "Steering", group, {{0.8f, 0.32f}, {200, 60}, {}});
  // The switches are kept in the settings component's fields, and their clicks go to that same
  // component.
  settings->soundButton = Switch(panel, "Sound", [settings] { settings->SoundOnOff(); }, {{0.3f, 0.58f}, {220, 64}, {}});
  settings->qualityButton =
      Switch(panel, "Quality", [settings] { settings->QualityOnOff(); }, {{0.7f, 0.58f}, {220, 64}, {}});
  // Closes through the settings component, not the dialogue directly, because the scheme is stored
  // on that path.
  MakeButton(panel, "Close", "Done", [settings] { settings->HIdeDialogue(); }, {{0.5f, 0.85f}, {220, 64}, {}});
  panel->SetActive(false);
  return panel;
}

}  // namespace

void BuildMenu() {
  MenuPanels panels;
  panels.canvas = Canvas("Canvas");
  GameObject* canvas = panels.canvas;
  // Always active, so both start with the scene whatever their panels show.
  auto* playerName = canvas->AddComponent<PlayerName>();
  auto* settings = canvas->AddComponent<SettingDialogue>();

  GameObject* main = Panel(canvas, "Main Menu");
  panels.mainMenu = main;
  auto* mainMenu = main->AddComponent<MainMenu>();
  Label(main, "Title", "Kerbline", {{0.5f, 0.22f}, {600, 100}, {}});
  playerName->playerNameText = Label(main, "Player Name", "", {{0.5f, 0.38f}, {500, 50}, {}});
  MakeButton(main, "Play", "Play", [mainMenu] { mainMenu->Next(); }, {{0.5f, 0.58f}, {260, 70}, {}});
  MakeButton(main, "Settings", "Settings", [settings] { settings->ShowDialogue(); }, {{0.5f, 0.72f}, {260, 64}, {}});
  // The name dialogue does not exist yet, so the button starts with an empty handler and gets its
  // listener further down.
  Button* nameButton = MakeButton(main, "Name", "Name", {}, {{0.5f, 0.84f}, {260, 64}, {}});
  BuildFreeCashButtons(main, {{0.72f, 0.62f}, {240, 124}, {}});

  BuildGaragePanel(panels);
  BuildLevelSelectionPanel(panels);
  // Has to follow the garage builder, which sets this field; before that call it is null.
  mainMenu->vehicleSelection = panels.garage;

  GameObject* namePanel = BuildNamePanel(canvas, playerName);
  playerName->PlayerNameDialogue = namePanel;
  // Finds the dialogue that the panel's builder added, so the button can open it without the
  // builder returning a second value.
  auto* nameDialogue = namePanel->GetComponent<Dialogue>();
  nameButton->onClick.AddListener([nameDialogue] { nameDialogue->ShowDialogue(); });
  namePanel->SetActive(false);

  // The returned panel is not needed here, since the settings component already holds its
  // dialogue.
  BuildSettingsPanel(canvas, settings);
  BuildModePanel(main, canvas);
  LinkMenuPanels(panels);
}

}  // namespace kl::content
