/*
 * Builds the two end-of-level panels, one for completion and one for failure, as widget trees
 * whose pointers are stored in result components. Each public builder makes a hidden shaded panel,
 * attaches LevelComplete or LevelFail, has Figures fill the members both share, and then adds
 * buttons and a nested summary screen with its own GameOver component. Texts start as placeholders
 * for those components to change. Button handlers hold plain pointers to the manager or to a
 * component, so these must live as long as the buttons can be pressed.
 */
#include "content/ResultPanels.h"

#include <memory>
#include <string>

#include "content/FreeCash.h"
#include "content/Ui.h"
#include "game/frontend/Dialogue.h"
#include "game/frontend/widgets/StarsFX.h"
#include "game/level/GameManager.h"
#include "game/level/results/GameOver.h"
#include "game/level/results/GameOverStars.h"
#include "game/level/results/LevelComplete.h"
#include "game/level/results/LevelFail.h"
#include "game/level/results/LevelResult.h"
#include "platform/audio/GeneratedSound.h"
#include "platform/audio/SoundSource.h"
#include "platform/ui/Image.h"

namespace kl::content {
namespace {

constexpr Color kShade{0.05f, 0.07f, 0.1f, 0.85f};
constexpr Color kStarColor{1.0f, 0.82f, 0.2f, 1};
constexpr float kStarSpacing = 0.3f;  // seconds between two stars of the reveal

// The source gets a child object of its own, so one panel can hold several sounds under different
// names.
SoundSource* Sound(GameObject* parent, const std::string& name, GeneratedSound kind) {
  auto* sound = GameObject::Create(name, parent)->AddComponent<SoundSource>();
  sound->setClip(SharedSound(kind));
  return sound;
}

// A full-screen shade that also keeps touches from reaching what lies beneath.
GameObject* ShadedPanel(GameObject* parent, const std::string& name) {
  // With no place given, Panel falls back to 1280x720 around the centre, which is the whole
  // reference screen.
  GameObject* panel = Panel(parent, name);
  panel->AddComponent<Image>()->setColor(kShade);
  return panel;
}

// offsetX is in pixels from the parent's centre; 64-pixel stars set 80 apart leave gaps of 16.
GameObject* StarImage(GameObject* parent, const std::string& name, float offsetX) {
  GameObject* star = Panel(parent, name, {{0.5f, 0.5f}, {64, 64}, {offsetX, 0}});
  star->AddComponent<Image>()->setColor(kStarColor);
  return star;
}

// A caption on the left and its figure on the right, in one row.
Text* Row(GameObject* panel, const std::string& name, const std::string& caption, float y) {
  // The suffix keeps the plain name for the figure. On a 1280-pixel panel the caption ends near x
  // 668 and the figure starts at 688, so the two boxes do not touch.
  Label(panel, name + " Caption", caption, {{0.42f, y}, {260, 48}, {}});
  return Label(panel, name, "0", {{0.6f, y}, {160, 48}, {}});
}

// The figures both result panels share.
void Figures(GameObject* panel, LevelResult* result, GameManager* manager, GameEconomy* economy) {
  // The parameter has the base type, so the same code fills a LevelComplete and a LevelFail.
  result->gameManager = manager;
  result->gameEconomy = economy;
  result->coinCounterSound = Sound(panel, "Coin Sound", GeneratedSound::Coin);
  result->LevelNoText = Row(panel, "Level No", "Level", 0.36f);
  // TimeText is the caption here, not a figure: minutes and seconds have texts of their own, which
  // is why Row is not used.
  result->TimeText = Label(panel, "Time Caption", "Time", {{0.42f, 0.44f}, {260, 48}, {}});
  // Minutes, colon and seconds centre on 0.57, 0.6 and 0.63, so together they stand in the column
  // at 0.6 where Row puts the other figures.
  result->TimeMinText = Label(panel, "Time Min", "0", {{0.57f, 0.44f}, {60, 48}, {}});
  Label(panel, "Time Colon", ":", {{0.6f, 0.44f}, {20, 48}, {}});
  result->TimeSecText = Label(panel, "Time Sec", "0", {{0.63f, 0.44f}, {60, 48}, {}});
  result->EarningText = Row(panel, "Earning", "Earning", 0.52f);
  result->BonusText = Row(panel, "Bonus", "Time Bonus", 0.60f);
  result->TotalText = Row(panel, "Total", "Total", 0.68f);
}

GameObject* Outcome(GameObject* screen, const std::string& name) {
  // Every outcome lands on the same spot, so two switched on together would overlap. All start
  // switched off.
  Text* label = Label(screen, name, name, {{0.5f, 0.24f}, {500, 70}, {}});
  label->setFontSize(40);
  label->gameObject()->SetActive(false);
  return label->gameObject();
}

// The summary screen over a result panel: the outcome stored by the panel, with its
// own restart, main-menu and next-level buttons.
GameObject* BuildSummary(GameObject* panel) {
  GameObject* screen = ShadedPanel(panel, "Summary");
  auto* over = screen->AddComponent<GameOver>();
  Label(screen, "Title", "Results", {{0.5f, 0.12f}, {500, 70}, {}})->setFontSize(40);
  over->LevelClear = Outcome(screen, "Level Clear");
  over->levelFailed = Outcome(screen, "Level Failed");
  over->TimeUp = Outcome(screen, "Time Up");
  over->LevelCompleteSound = Sound(screen, "Complete Sound", GeneratedSound::StarChime);
  over->LevelFailedSound = Sound(screen, "Failed Sound", GeneratedSound::CrashThud);

  // The 240-pixel strip gives each of the three stars a column of 80.
  GameObject* stars = Panel(screen, "Stars", {{0.5f, 0.36f}, {240, 70}, {}});
  auto* starSounds = stars->AddComponent<GameOverStars>();
  starSounds->Star1 = StarImage(stars, "Star 1", -80);
  starSounds->Star2 = StarImage(stars, "Star 2", 0);
  starSounds->Star3 = StarImage(stars, "Star 3", 80);
  starSounds->StarSound = Sound(stars, "Star Sound", GeneratedSound::StarChime);
  over->Stars = stars;

  over->EarningText = Row(screen, "Earning", "Earning", 0.48f);
  over->PointsText = Row(screen, "Points", "Points", 0.56f);
  over->TimeText = Row(screen, "Time", "Time", 0.64f);

  // The panel underneath has its own object named Restart, so this one is named differently
  // although both show the same text.
  MakeButton(screen, "Summary Restart", "Restart", [over] { over->RestartLevel(); }, {{0.3f, 0.82f}, {240, 64}, {}});
  MakeButton(screen, "Main Menu", "Main Menu", [over] { over->MainMenu(); }, {{0.5f, 0.82f}, {240, 64}, {}});
  over->NextButton =
      MakeButton(screen, "Next Level", "Next Level", [over] { over->NextLevel(); }, {{0.7f, 0.82f}, {240, 64}, {}})
          ->gameObject();

  // SummaryButton fetches this Dialogue from the returned screen and calls it on a press, so it
  // must be added here.
  screen->AddComponent<Dialogue>();
  screen->SetActive(false);
  return screen;
}

void SummaryButton(GameObject* panel) {
  // The summary is built first because the handler captures its Dialogue pointer. The screen stays
  // hidden until the press.
  auto* summary = BuildSummary(panel)->GetComponent<Dialogue>();
  MakeButton(panel, "Summary Button", "Summary", [summary] { summary->ShowDialogue(); },
             {{0.5f, 0.92f}, {200, 48}, {}});
}

GameObject* ResultPanel(GameObject* canvas, const std::string& name, const std::string& title) {
  GameObject* panel = ShadedPanel(canvas, name);
  // Both public builders look this child up as "Title" to set TitleText, so renaming it would
  // leave them dereferencing a missing object.
  Label(panel, "Title", title, {{0.5f, 0.12f}, {600, 80}, {}})->setFontSize(44);
  panel->AddComponent<Dialogue>();
  panel->SetActive(false);
  return panel;
}

}  // namespace

GameObject* BuildLevelCompletePanel(GameObject* canvas, GameManager* manager, GameEconomy* economy) {
  GameObject* panel = ResultPanel(canvas, "Level Complete", "Level Complete");
  auto* result = panel->AddComponent<LevelComplete>();
  result->TitleText = panel->Find("Title")->GetComponent<Text>();
  result->levelCompleteSound = Sound(panel, "Complete Sound", GeneratedSound::StarChime);
  Figures(panel, result, manager, economy);

  GameObject* stars = Panel(panel, "Stars", {{0.5f, 0.25f}, {240, 70}, {}});
  auto* reveal = stars->AddComponent<StarsFX>();
  for (int i = 0; i < 3; ++i) {
    // i = 0, 1, 2 gives offsets -80, 0 and 80, named Star 1 to Star 3 from left to right.
    GameObject* star = StarImage(stars, "Star " + std::to_string(i + 1), -80.0f + 80.0f * static_cast<float>(i));
    // Each star starts hidden, so that the reveal has something to switch on.
    star->SetActive(false);
    reveal->starFX.emplace_back(star);
  }
  reveal->Stars = 3;
  reveal->delay = kStarSpacing;

  // Centres 0.2 of the width apart are 256 pixels, leaving 16 between buttons 240 wide.
  MakeButton(panel, "Restart", "Restart", [manager] { manager->Restart(); }, {{0.3f, 0.82f}, {240, 64}, {}});
  MakeButton(panel, "Home", "Home", [manager] { manager->Home(); }, {{0.5f, 0.82f}, {240, 64}, {}});
  MakeButton(panel, "Next", "Next", [manager] { manager->Next(); }, {{0.7f, 0.82f}, {240, 64}, {}});
  SummaryButton(panel);
  return panel;
}

GameObject* BuildLevelFailPanel(GameObject* canvas, GameManager* manager, GameEconomy* economy) {
  GameObject* panel = ResultPanel(canvas, "Level Failed", "Level Failed");
  auto* result = panel->AddComponent<LevelFail>();
  result->TitleText = panel->Find("Title")->GetComponent<Text>();
  result->levelFailedSound = Sound(panel, "Failed Sound", GeneratedSound::CrashThud);
  Figures(panel, result, manager, economy);

  // There is no Next button after a failure, so the remaining two sit evenly about the middle, at
  // 0.4 and 0.6.
  MakeButton(panel, "Restart", "Restart", [manager] { manager->Restart(); }, {{0.4f, 0.82f}, {240, 64}, {}});
  MakeButton(panel, "Home", "Home", [manager] { manager->Home(); }, {{0.6f, 0.82f}, {240, 64}, {}});
  // This place spans about x 971 to 1231 of 1280, clear of the figures, whose column ends at 848.
  BuildFreeCashButtons(panel, {{0.86f, 0.52f}, {260, 130}, {}});
  SummaryButton(panel);
  return panel;
}

}  // namespace kl::content
