/*
 * Builds the two level selection screens, one showing a single card at a time and one showing
 * pages of small cards, both made of the same LevelButton card. BuildLevelScreens creates both
 * panels, links them with a pair of swap buttons, and adds one loading cover that both screens
 * share. Each builder leaves its panel inactive and stores its screen component in `panels`, and
 * BuildLevelScreens reads those fields back, so the builders have to run before the cover is
 * assigned.
 */
#include "content/garage/LevelSelectionPanels.h"

#include <algorithm>
#include <array>
#include <string>

#include "content/gameplay/GamePlayScene.h"
#include "content/garage/GarageUi.h"
#include "content/LevelBuilder.h"
#include "content/LevelThumbnail.h"
#include "game/level/results/CardStars.h"
#include "game/level/results/LevelStars.h"
#include "game/progress/levels/Level.h"
#include "game/progress/levels/LevelSelection.h"
#include "game/progress/levels/LevelSelectionPageType.h"
#include "game/progress/levels/PageController.h"
#include "game/progress/levels/PageScript.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace kl::content {
namespace {

// BuildPages lays a page out as two rows of five, so this value is tied to its arithmetic: an
// eleventh card would land exactly on the sixth.
constexpr int kLevelsPerPage = 10;

// A row of three stars centred at `y` (share of the card's height), `size` pixels each.
void StarRow(GameObject* card, int number, float y, float size) {
  // Stars stand 1.2 sizes apart with the second in the middle, so three of them span 3.4 sizes and
  // fit the 3.6-size row. Centring by `i - 1` holds for three stars only. LevelButton's clamp
  // gives 22.4 pixels on a card 160 high, while a card 300 high would ask for 42 and gets 36.
  GameObject* row = Panel(card, "Stars", {{0.5f, y}, {size * 3.6f, size}, {}});
  auto* shown = row->AddComponent<CardStars>();
  shown->level = number;
  for (int i = 0; i < LevelStars::kMost; ++i)
    shown->stars[static_cast<size_t>(i)] =
        Icon(row, "Star " + std::to_string(i + 1), "star-empty", {{0.5f, 0.5f}, {size, size}, {size * 1.2f * static_cast<float>(i - 1), 0}},
             ui::style::kWarn.WithAlpha(0.85f));
}

// A level card: the level's layout, the stars earned there, "Level n", and a lock
// over it while locked.
Level* LevelButton(GameObject* parent, int number, Place place) {
  // Created with no text and no click action. BuildPages adds a click listener to each of its
  // cards, while BuildCards sets the card's levelSelection instead.
  Button* button = MakeButton(parent, "Level " + std::to_string(number), "", {}, place);
  GameObject* o = button->gameObject();
  o->GetComponent<Image>()->setSprite(std::string(ui::style::kPanel));
  o->GetComponent<Image>()->setColor(ui::style::kSecondary);
  // The level's layout above, its stars under it, "Level n" at the bottom.
  const auto& levels = ShippedLevels();
  // Levels count from 1 and the list from 0. A number outside the list gets no picture, but the
  // rest of the card is still built.
  if (number >= 1 && number <= static_cast<int>(levels.size()))
    LevelThumbnail(o, levels[static_cast<size_t>(number) - 1],
                   {{0.5f, 0.05f}, {place.size.x * 0.88f, place.size.y * 0.54f}, {0, place.size.y * 0.27f}});
  // Large enough on the small cards of the paged design to tell an outline from a star.
  StarRow(o, number, 0.675f, std::clamp(place.size.y * 0.14f, 22.0f, 36.0f));
  auto* level = o->AddComponent<Level>();
  level->LevelNo = number;
  // Reuses the text MakeButton created for the button, so this relies on that child being called
  // "Label". It holds only the number; the word "Level" is a separate caption.
  level->LevelNoText = o->Find("Label")->GetComponent<Text>();
  level->LevelNoText->setFontSize(static_cast<int>(place.size.y * 0.16f));
  // The number moves right of the middle and the caption left, so together they read as one line.
  // On a card 160 wide the shifts are 22.4 and 19.2 pixels, and the font sizes truncate to 25 and
  // 19.
  if (auto* rect = level->LevelNoText->GetComponent<RectTransform>())
    rect->Pin({0.5f, 0.84f}, {place.size.x * 0.5f, place.size.y * 0.24f}, {place.size.x * 0.14f, 0});
  Label(o, "Caption", "Level", {{0.5f, 0.84f}, {place.size.x * 0.5f, place.size.y * 0.24f}, {-place.size.x * 0.12f, 0}})
      ->setFontSize(static_cast<int>(place.size.y * 0.12f));
  // As large as the card and added after the picture, stars and texts, so it draws over them all.
  GameObject* lock = Panel(o, "Lock", {{0.5f, 0.5f}, place.size, {}});
  auto* shade = lock->AddComponent<Image>(std::string(ui::style::kRound));
  shade->setColor(ui::style::kInk.WithAlpha(0.97f));
  shade->setRaycastTarget(false);  // a locked level's click must still reach the button
  Icon(lock, "Icon", "lock", {{0.5f, 0.45f}, {place.size.y * 0.3f, place.size.y * 0.3f}, {}}, ui::style::kTextDim);
  Label(lock, "Label", "Locked", {{0.5f, 0.8f}, {place.size.x, 30}, {}})->setFontSize(16);
  level->LockImage = lock;
  return level;
}

GameObject* BuildCards(MenuPanels& panels) {
  GameObject* panel = Panel(panels.canvas, "Level Selection");
  Label(panel, "Title", "Select Level", {{0.5f, 0.08f}, {500, 70}, {}})->setFontSize(ui::style::kTitle);
  auto* screen = panel->AddComponent<LevelSelection>();
  // One card per page: the cards are the pager's pages and the screen's buttons.
  GameObject* cards = Panel(panel, "Levels", {{0.5f, 0.45f}, {420, 300}, {}});
  // The cards are stacked at the same place, so the pager has to show one at a time.
  for (int n = 1; n <= kLevelCount; ++n) LevelButton(cards, n, {{0.5f, 0.5f}, {420, 300}, {}})->levelSelection = screen;
  auto* pager = cards->AddComponent<PageController>();
  // The arrows get no click action here; the pager receives their objects instead. They hang on
  // the panel rather than on `cards`, whose children serve as the pages.
  pager->PreviousButton = IconButton(panel, "Previous", "arrow-left", {}, {{0.2f, 0.45f}, {80, 80}, {}})->gameObject();
  pager->NextButton = IconButton(panel, "Next", "arrow-right", {}, {{0.8f, 0.45f}, {80, 80}, {}})->gameObject();
  screen->LevelsParent = cards;
  screen->pageController = pager;
  WithIcon(Primary(MakeButton(panel, "Play", "Play", [screen] { screen->Next(); }, {{0.5f, 0.82f}, {240, 70}, {}})), "play");
  WithIcon(MakeButton(panel, "Back", "Back", [screen] { screen->Back(); }, {{0.08f, 0.92f}, {160, 60}, {}}), "back");
  OnBackKey(panel, [screen] { screen->Back(); });
  FadesIn(panel);
  screen->LevelLockDiaogue = Notice(panel, "Level Locked", "This level is locked.");
  panel->SetActive(false);
  panels.levelSelectionScreen = screen;
  return panel;
}

GameObject* BuildPages(MenuPanels& panels) {
  GameObject* panel = Panel(panels.canvas, "Level Pages");
  Label(panel, "Title", "All Levels", {{0.5f, 0.08f}, {500, 70}, {}})->setFontSize(ui::style::kTitle);
  auto* screen = panel->AddComponent<LevelSelectionPageType>();
  GameObject* pages = Panel(panel, "Pages", {{0.5f, 0.47f}, {1000, 420}, {}});
  // `first` is the level that opens each page: 1, 11, 21 and so on. Integer division turns these
  // into page numbers, as 11 / 10 + 1 gives 2.
  for (int first = 1; first <= kLevelCount; first += kLevelsPerPage) {
    GameObject* page = Panel(pages, "Page " + std::to_string(first / kLevelsPerPage + 1), {{0.5f, 0.5f}, {1000, 420}, {}});
    // The second condition cuts the last page short: with 25 levels the third page would start at
    // 21 and hold five cards.
    for (int i = 0; i < kLevelsPerPage && first + i <= kLevelCount; ++i) {
      // The remainder picks the column and the first five go in the top row. For i = 7 that is
      // column 2, so x is 0.5 and y is 0.75. Columns are 200 pixels apart, which leaves 40 between
      // cards.
      Place place{{0.1f + 0.2f * static_cast<float>(i % 5), i < 5 ? 0.25f : 0.75f}, {160, 160}, {}};
      GameObject* button = LevelButton(page, first + i, place)->gameObject();
      // Passes the clicked object itself, which also carries the Level component that LevelButton
      // added, so one handler serves every card.
      button->GetComponent<Button>()->onClick.AddListener([screen, button] { screen->LevelButtonClicked(button); });
    }
    // Added in level order, so the first entry holds the lowest levels.
    screen->Pages.emplace_back(page);
  }
  auto* pager = panel->AddComponent<PageScript>();
  pager->PageParent = pages;
  pager->leftButton =
      IconButton(panel, "Left", "arrow-left", [pager] { pager->LeftArrowButton(); }, {{0.04f, 0.47f}, {70, 70}, {}})->gameObject();
  pager->rightButton =
      IconButton(panel, "Right", "arrow-right", [pager] { pager->RightArrowButton(); }, {{0.96f, 0.47f}, {70, 70}, {}})->gameObject();
  WithIcon(MakeButton(panel, "Back", "Back", [screen] { screen->Back(); }, {{0.08f, 0.92f}, {160, 60}, {}}), "back");
  OnBackKey(panel, [screen] { screen->Back(); });
  FadesIn(panel);
  screen->LevelLockDiaogue = Notice(panel, "Level Locked", "This level is locked.")->gameObject();
  panel->SetActive(false);
  panels.levelPagesScreen = screen;
  panels.levelPager = pager;
  return panel;
}

// Switches between the two designs in place of each other.
void Swap(const char* name, const char* label, GameObject* from, GameObject* to, Place place) {
  // Hides one panel before showing the other, so the two are not active together. Both must
  // already exist, as the handler keeps their raw pointers.
  MakeButton(from, name, label, [from, to] {
    from->SetActive(false);
    to->SetActive(true);
  }, place);
}

}  // namespace

GameObject* BuildLevelScreens(MenuPanels& panels) {
  GameObject* cards = BuildCards(panels);
  GameObject* pages = BuildPages(panels);
  Swap("All Levels", "All Levels", cards, pages, {{0.88f, 0.92f}, {200, 60}, {}});
  Swap("One By One", "One By One", pages, cards, {{0.88f, 0.92f}, {200, 60}, {}});
  // Last, so it covers every panel while "Game Play" loads.
  GameObject* loading = LoadingCover(panels.canvas);
  // Both screen pointers were set by BuildCards and BuildPages above; assigning the cover before
  // those calls would go through unset fields.
  panels.levelSelectionScreen->Loading = loading;
  panels.levelPagesScreen->Loading = loading;
  panels.levelSelection = cards;
  panels.levelPages = pages;
  panels.loading = loading;
  // The returned card screen is still inactive, so the caller has to show it; the paged one is
  // reached through `panels` or the swap button.
  return cards;
}

}  // namespace kl::content
