#include "content/gameplay/ResultPanels.h"

#include <memory>
#include <string>

#include "content/ads/FreeCash.h"
#include "content/vehicles/VehicleRecords.h"
#include "content/ads/PromoButtons.h"
#include "content/Ui.h"
#include "game/frontend/Dialogue.h"
#include "game/frontend/widgets/PanelFade.h"
#include "game/frontend/widgets/StarsFX.h"
#include "game/level/GameManager.h"
#include "game/level/results/DrivenVehiclePicture.h"
#include "game/level/results/GameOver.h"
#include "game/level/results/GameOverStars.h"
#include "game/level/results/LevelComplete.h"
#include "game/level/results/LevelFail.h"
#include "game/level/results/LevelResult.h"
#include "platform/audio/GeneratedSound.h"
#include "platform/audio/SoundSource.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace kl::content {
namespace {

namespace style = ui::style;

constexpr float kStarSpacing = 0.3f;  // seconds between two stars of the reveal
constexpr float kCompleteWidth = 820;  // the level-complete card, pixels
constexpr float kFiguresRight = 0.07f;  // its figures' column right of the middle, of the screen
constexpr float kFiguresLeft = -0.09f;  // the fail card's, left of the middle: the offers take the right

SoundSource* Sound(GameObject* parent, const std::string& name, GeneratedSound kind) {
  auto* sound = GameObject::Create(name, parent)->AddComponent<SoundSource>();
  sound->setClip(SharedSound(kind));
  return sound;
}

// A full-screen panel: the frozen level dimmed behind a card. `opaque` hides what lies
// beneath entirely (the summary replaces the result panel it opens from).
GameObject* CardPanel(GameObject* parent, const std::string& name, bool opaque, float width = 660) {
  GameObject* panel = Panel(parent, name);
  panel->AddComponent<Image>()->setColor(opaque ? style::kInk : style::kScrim);
  GameObject* card = Panel(panel, "Card", {{0.5f, 0.5f}, {width, 600}, {}});
  Card(card)->setRaycastTarget(false);
  panel->AddComponent<PanelFade>();
  return panel;
}

GameObject* StarImage(GameObject* parent, const std::string& name, float offsetX, Color color) {
  return Icon(parent, name, "star", {{0.5f, 0.5f}, {72, 72}, {offsetX, 0}}, color)->gameObject();
}

// A caption on the left and its figure on the right, in one row, `dx` of the screen
// right of the middle.
Text* Row(GameObject* panel, const std::string& name, const std::string& caption, float y, float dx = 0) {
  Label(panel, name + " Caption", caption, {{0.42f + dx, y}, {260, 44}, {}})->setColor(style::kTextDim);
  return Label(panel, name, "0", {{0.6f + dx, y}, {160, 44}, {}});
}

// The figures both result panels share, their column `dx` right of the middle.
void Figures(GameObject* panel, LevelResult* result, GameManager* manager, GameEconomy* economy, float dx = 0) {
  result->gameManager = manager;
  result->gameEconomy = economy;
  result->coinCounterSound = Sound(panel, "Coin Sound", GeneratedSound::Coin);
  result->LevelNoText = Row(panel, "Level No", "Level", 0.37f, dx);
  result->TimeText = Label(panel, "Time Caption", "Time", {{0.42f + dx, 0.44f}, {260, 44}, {}});
  result->TimeText->setColor(style::kTextDim);
  result->TimeMinText = Label(panel, "Time Min", "0", {{0.57f + dx, 0.44f}, {60, 44}, {}});
  Label(panel, "Time Colon", ":", {{0.6f + dx, 0.44f}, {20, 44}, {}});
  result->TimeSecText = Label(panel, "Time Sec", "0", {{0.63f + dx, 0.44f}, {60, 44}, {}});
  result->EarningText = Row(panel, "Earning", "Earning", 0.51f, dx);
  result->BonusText = Row(panel, "Bonus", "Time Bonus", 0.58f, dx);
  result->TotalText = Row(panel, "Total", "Total", 0.66f, dx);
  result->TotalText->setFontSize(style::kHeading);
  result->TotalText->setColor(style::kCash);
  Icon(panel, "Total Icon", "cash", {{0.68f + dx, 0.66f}, {36, 36}, {}}, style::kCash);
}

void VehiclePicture(GameObject* panel, GameManager* manager, Place place) {
  GameObject* o = Panel(panel, "Vehicle Picture", place);
  auto* image = o->AddComponent<Image>();
  image->setRaycastTarget(false);
  auto* shows = panel->AddComponent<DrivenVehiclePicture>();
  shows->picture = image;
  shows->manager = manager;
  for (const VehicleRecord& record : VehicleRecords()) shows->pictures.push_back(record.detailImage);
}

GameObject* Outcome(GameObject* screen, const std::string& name, Color color) {
  Text* label = Label(screen, name, name, {{0.5f, 0.27f}, {500, 60}, {}});
  label->setFontSize(style::kHeading);
  label->setColor(color);
  label->gameObject()->SetActive(false);
  return label->gameObject();
}

// The summary screen of a result panel: the outcome stored by the panel, with its own
// restart, main-menu and next-level buttons. Opaque, so it replaces the panel.
GameObject* BuildSummary(GameObject* panel) {
  GameObject* screen = CardPanel(panel, "Summary", true);
  auto* over = screen->AddComponent<GameOver>();
  Label(screen, "Title", "Results", {{0.5f, 0.16f}, {500, 70}, {}})->setFontSize(style::kTitle);
  // Empty star slots under the outcome, so a failure reads "no stars" where a clear
  // shows its stars, rather than leaving the card a hole there.
  for (int i = 0; i < 3; ++i)
    StarImage(screen, "Star Slot " + std::to_string(i + 1), 0, style::kSurfaceHigh)
        ->GetComponent<RectTransform>()
        ->Pin({0.5f, 0.27f}, {72, 72}, {-80.0f + 80.0f * static_cast<float>(i), 62});
  over->LevelClear = Outcome(screen, "Level Clear", style::kGood);
  over->levelFailed = Outcome(screen, "Level Failed", style::kBad);
  over->TimeUp = Outcome(screen, "Time Up", style::kBad);
  over->LevelCompleteSound = Sound(screen, "Complete Sound", GeneratedSound::StarChime);
  over->LevelFailedSound = Sound(screen, "Failed Sound", GeneratedSound::CrashThud);

  // Under the clear outcome: no stars on a failure.
  GameObject* stars = Panel(over->LevelClear.get(), "Stars", {{0.5f, 0.5f}, {240, 70}, {0, 62}});
  auto* starSounds = stars->AddComponent<GameOverStars>();
  starSounds->Star1 = StarImage(stars, "Star 1", -80, style::kWarn);
  starSounds->Star2 = StarImage(stars, "Star 2", 0, style::kWarn);
  starSounds->Star3 = StarImage(stars, "Star 3", 80, style::kWarn);
  starSounds->StarSound = Sound(stars, "Star Sound", GeneratedSound::StarChime);
  over->Stars = stars;

  over->EarningText = Row(screen, "Earning", "Earning", 0.46f);
  over->PointsText = Row(screen, "Points", "Points", 0.54f);
  over->TimeText = Row(screen, "Time", "Time", 0.62f);

  // Next in the middle: after a failure it is hidden and the other two stay balanced.
  WithIcon(MakeButton(screen, "Summary Restart", "Restart", [over] { over->RestartLevel(); }, {{0.355f, 0.78f}, {170, 60}, {}}), "restart");
  over->NextButton =
      WithIcon(Primary(MakeButton(screen, "Next Level", "Next", [over] { over->NextLevel(); }, {{0.5f, 0.78f}, {170, 60}, {}})), "next")
          ->gameObject();
  WithIcon(MakeButton(screen, "Main Menu", "Menu", [over] { over->MainMenu(); }, {{0.645f, 0.78f}, {170, 60}, {}}), "home");

  auto* dialogue = screen->AddComponent<Dialogue>();
  MakeModal(screen, [dialogue] { dialogue->HideDialogue(); });
  screen->SetActive(false);
  return screen;
}

// The summary is built after the button, so it draws over everything of the panel.
Button* SummaryButton(GameObject* panel) {
  Button* button = MakeButton(panel, "Summary Button", "Summary", {}, {{0.5f, 0.86f}, {200, 44}, {}});
  button->GetComponent<Image>()->setColor(style::kSurfaceHigh);
  auto* summary = BuildSummary(panel)->GetComponent<Dialogue>();
  button->onClick.AddListener([summary] { summary->ShowDialogue(); });
  return button;
}

// The summary's stars are the ones the clear earned, lit as the panel revealed them.
void SummaryStarsFollow(Button* summaryButton, LevelComplete* result) {
  GameOver* over = summaryButton->gameObject()->parent()->Find("Summary")->GetComponent<GameOver>();
  GameOverStars* stars = over && over->Stars ? over->Stars->GetComponent<GameOverStars>() : nullptr;
  if (!stars) return;
  Ref<LevelComplete> earned = result;
  Ref<GameObject> images[] = {stars->Star1, stars->Star2, stars->Star3};
  summaryButton->onClick.AddListener([earned, images] {
    const LevelComplete* complete = earned.get();
    const int lit = complete ? complete->stars() : 0;
    for (int i = 0; i < 3; ++i)
      if (GameObject* star = images[i].get())
        if (auto* image = star->GetComponent<Image>()) image->setColor(i < lit ? style::kWarn : style::kSurfaceHigh);
  });
}

GameObject* ResultPanel(GameObject* canvas, const std::string& name, const std::string& title, Color color,
                        float width = 660) {
  GameObject* panel = CardPanel(canvas, name, false, width);
  Text* label = Label(panel, "Title", title, {{0.5f, 0.16f}, {600, 70}, {}});
  label->setFontSize(style::kTitle);
  label->setColor(color);
  panel->AddComponent<Dialogue>();
  // The level is over: the back key has nothing behind the panel to go back to.
  MakeModal(panel, {});
  panel->SetActive(false);
  return panel;
}

}  // namespace

GameObject* BuildLevelCompletePanel(GameObject* canvas, GameManager* manager, GameEconomy* economy) {
  // Wider than the fail panel: the vehicle's picture stands left of the figures.
  GameObject* panel = ResultPanel(canvas, "Level Complete", "Level Complete", style::kGood, kCompleteWidth);
  auto* result = panel->AddComponent<LevelComplete>();
  result->TitleText = panel->Find("Title")->GetComponent<Text>();
  result->levelCompleteSound = Sound(panel, "Complete Sound", GeneratedSound::StarChime);
  Figures(panel, result, manager, economy, kFiguresRight);
  VehiclePicture(panel, manager, {{0.3f, 0.5f}, {260, 160}, {}});

  for (int i = 0; i < 3; ++i)
    StarImage(panel, "Star Slot " + std::to_string(i + 1), 0, style::kSurfaceHigh)
        ->GetComponent<RectTransform>()
        ->Pin({0.5f, 0.26f}, {72, 72}, {-84.0f + 84.0f * static_cast<float>(i), 0});
  GameObject* stars = Panel(panel, "Stars", {{0.5f, 0.26f}, {240, 72}, {}});
  auto* reveal = stars->AddComponent<StarsFX>();
  for (int i = 0; i < 3; ++i) {
    GameObject* star = StarImage(stars, "Star " + std::to_string(i + 1), -84.0f + 84.0f * static_cast<float>(i), style::kWarn);
    star->SetActive(false);
    reveal->starFX.emplace_back(star);
  }
  reveal->Stars = 3;
  reveal->delay = kStarSpacing;
  result->starReveal = reveal;  // the panel reveals the stars the clear earned

  WithIcon(MakeButton(panel, "Restart", "Restart", [manager] { manager->Restart(); }, {{0.355f, 0.77f}, {170, 60}, {}}), "restart");
  WithIcon(MakeButton(panel, "Home", "Home", [manager] { manager->Home(); }, {{0.5f, 0.77f}, {170, 60}, {}}), "home");
  WithIcon(Primary(MakeButton(panel, "Next", "Next", [manager] { manager->Next(); }, {{0.645f, 0.77f}, {170, 60}, {}})), "next");
  SummaryStarsFollow(SummaryButton(panel), result);
  BuildPromoButtons(panel, 2, {0.905f, 0.5f}, 90);
  return panel;
}

GameObject* BuildLevelFailPanel(GameObject* canvas, GameManager* manager, GameEconomy* economy) {
  // As wide as the complete panel: the free-cash offers have a column of their own on the card.
  GameObject* panel = ResultPanel(canvas, "Level Failed", "Level Failed", style::kBad, kCompleteWidth);
  auto* result = panel->AddComponent<LevelFail>();
  result->TitleText = panel->Find("Title")->GetComponent<Text>();
  result->FailedTitle = result->TitleText->gameObject();
  Text* timeUp = Label(panel, "Time Up Title", "Time Up", {{0.5f, 0.16f}, {600, 70}, {}});
  timeUp->setFontSize(style::kTitle);
  timeUp->setColor(style::kWarn);
  timeUp->gameObject()->SetActive(false);
  result->TimeUpTitle = timeUp->gameObject();
  result->ReasonText = Label(panel, "Reason", "", {{0.5f, 0.26f}, {560, 50}, {}});
  result->levelFailedSound = Sound(panel, "Failed Sound", GeneratedSound::CrashThud);
  Figures(panel, result, manager, economy, kFiguresLeft);

  WithIcon(Primary(MakeButton(panel, "Restart", "Restart", [manager] { manager->Restart(); }, {{0.42f, 0.77f}, {200, 60}, {}})), "restart");
  WithIcon(MakeButton(panel, "Home", "Home", [manager] { manager->Home(); }, {{0.58f, 0.77f}, {180, 60}, {}}), "home");
  BuildFreeCashButtons(panel, {{0.715f, 0.52f}, {240, 130}, {}});
  SummaryButton(panel);
  return panel;
}

}  // namespace kl::content
