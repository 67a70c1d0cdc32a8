/*
 * Joins the buttons of all pages into one list, so that unlocking by position runs on from page to
 * page. A click is judged by the LevelNo of the pressed button; an unlocked one is stored as the
 * level to play before Next loads the scene.
 */
#include "game/progress/levels/LevelSelectionPageType.h"

#include "game/frontend/Dialogue.h"
#include "game/progress/levels/Level.h"
#include "game/progress/levels/LevelButtons.h"
#include "game/keys/PrefKeys.h"
#include "game/progress/StoredPrefsCheck.h"
#include "game/progress/garage/ScreenLists.h"
#include "platform/engine/Engine.h"
#include "platform/prefs/PlayerPrefs.h"

namespace kl {

void LevelSelectionPageType::Start() {
  // Entries left in the list would shift the positions that unlocking counts by.
  Levels.clear();
  // With two pages of 10 buttons, index 10 is the first button of the second page, so 12 unlocked
  // levels open the whole first page and two buttons of the next.
  for (const Ref<GameObject>& page : Pages)
    for (const Ref<GameObject>& button : ChildrenOf(page)) Levels.push_back(button);
  totalLevels = static_cast<int>(Levels.size());
  // First run writes 1; a value no level could be played with is repaired and logged.
  UnlockedLevels = StoredPrefsCheck::UnlockedLevels();
  UnlockLevels(Levels, UnlockedLevels);
}

void LevelSelectionPageType::LevelButtonClicked(GameObject* button) {
  setArrayDefault(Levels);
  Level* level = button ? button->GetComponent<Level>() : nullptr;
  if (!level) return;
  SelectedLevel = level->LevelNo;
  // This compares level numbers while unlocking went by list position; the two agree as long as
  // the buttons are numbered from 1 in page order.
  if (UnlockedLevels < SelectedLevel) {
    GameObject* notice = LevelLockDiaogue.get();
    // The notice is held as a plain object, so its Dialogue is looked up here; without one the
    // click is refused silently.
    if (Dialogue* dialogue = notice ? notice->GetComponent<Dialogue>() : nullptr) dialogue->ShowDialogue();
    return;
  }
  PlayerPrefs::SetInt(keys::Level, level->LevelNo);
  Next();
}

void LevelSelectionPageType::Next() {
  if (GameObject* cover = Loading.get()) cover->SetActive(true);
  SceneManager::LoadScene("Game Play");
}

void LevelSelectionPageType::Back() {
  if (GameObject* garage = vehicleSelection.get()) garage->SetActive(true);
  gameObject()->SetActive(false);
}

// Applies the count read in Start again; the preferences are not read anew.
void LevelSelectionPageType::UnlockLevel() { UnlockLevels(Levels, UnlockedLevels); }

void LevelSelectionPageType::UnlockLevels(const std::vector<Ref<GameObject>>& list, int MaxLevelNo) {
  UnlockLevelButtons(list, MaxLevelNo);
}

void LevelSelectionPageType::setArrayDefault(const std::vector<Ref<GameObject>>& list) {
  SetLevelButtonsDefault(list);
}

}  // namespace kl
