/*
 * Start reads how many levels are unlocked and opens that many buttons. A level button, the return
 * key and the play button all end in Next, which compares SelectedLevel with that count, stores
 * the level and loads the game scene. When a PageController is set, its current page decides the
 * level in Next, replacing the number a button put there.
 */
#include "game/progress/levels/LevelSelection.h"

#include "game/ads/LudraAds.h"
#include "game/progress/levels/Level.h"
#include "game/progress/levels/LevelButtons.h"
#include "game/keys/PrefKeys.h"
#include "game/progress/StoredPrefsCheck.h"
#include "game/progress/garage/ScreenLists.h"
#include "platform/analytics/Analytics.h"
#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/prefs/PlayerPrefs.h"

namespace kl {

void LevelSelection::Start() {
  Analytics::CustomEvent("Level Selection");
  SelectedLevel = 1;
  // First run writes 1; a value no level could be played with is repaired and logged.
  UnlockedLevels = StoredPrefsCheck::UnlockedLevels();
  Levels = ChildrenOf(LevelsParent);
  UnlockLevels(Levels, UnlockedLevels);
}

void LevelSelection::Update() {
  // Without a pager this starts the level last pressed, or level 1 if none was.
  if (Input::GetKeyDown("return")) Next();
}

void LevelSelection::LevelButtonClicked(Level* mlevel) {
  // Runs ahead of the null check, so a call without a level still resets the button scales.
  setArrayDefault(Levels);
  if (!mlevel) return;
  SelectedLevel = mlevel->LevelNo;
  if (UnlockedLevels < SelectedLevel) {
    ShowLockedNotice();
    return;
  }
  Next();
}

void LevelSelection::Next() {
  // One level per page: the page shown is the level, whichever button was pressed.
  if (PageController* pager = pageController.get()) SelectedLevel = pager->selectedPageIndex + 1;
  // Needed although LevelButtonClicked has a check of its own: the key and the play button skip
  // that one, and the pager may just have changed the level. With 3 levels unlocked, page index 3
  // means level 4 and is refused.
  if (UnlockedLevels < SelectedLevel) {
    ShowLockedNotice();
    return;
  }
  // Written before the load is requested, so the preference already holds the chosen level when
  // the new scene starts.
  PlayerPrefs::SetInt(keys::Level, SelectedLevel);
  if (GameObject* cover = Loading.get()) cover->SetActive(true);
  SceneManager::LoadScene("Game Play");
  LudraAds::Instance()->ShowInterstitial();
}

void LevelSelection::Back() {
  gameObject()->SetActive(false);
  if (GameObject* garage = vehicleSelection.get()) garage->SetActive(true);
}

void LevelSelection::UnlockLevels(const std::vector<Ref<GameObject>>& list, int MaxLevelNo) {
  UnlockLevelButtons(list, MaxLevelNo);
}

void LevelSelection::setArrayDefault(const std::vector<Ref<GameObject>>& list) {
  SetLevelButtonsDefault(list);
}

void LevelSelection::ShowLockedNotice() {
  if (Dialogue* notice = LevelLockDiaogue.get()) notice->ShowDialogue();
}

}  // namespace kl
