#pragma once
// A result panel on its own: a manager and an economy on an inactive object (so neither
// sets itself up from the store), the panel's labels and two sounds.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/level/GameManager.h"
#include "game/progress/GameEconomy.h"
#include "platform/audio/GeneratedSound.h"
#include "platform/audio/SoundSource.h"
#include "platform/engine/Engine.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Text.h"
#include "tests/support/SceneTest.h"

namespace kl::test {

class ResultPanelFixture : public SceneTest {
 protected:
  ResultPanelFixture() {
    GameObject* level = GameObject::Create("Level");
    level->SetActive(false);
    manager = level->AddComponent<GameManager>();
    economy = level->AddComponent<GameEconomy>();
  }
  SoundSource* Sound(const char* name) {
    auto* s = GameObject::Create(name, panel)->AddComponent<SoundSource>();
    s->setClip(std::make_shared<SoundClip>(GenerateSound(GeneratedSound::StarChime)));
    return s;
  }
  Text* Label(const char* name) const { return panel->Find(name)->GetComponent<Text>(); }
  // A fresh, closed panel carrying a P wired to everything; the previous panel goes.
  template <class P>
  P* MakePanel() {
    if (panel) {
      Destroy(panel);
      engine.Tick(0);
    }
    panel = GameObject::Create("Panel");
    panel->SetActive(false);
    for (const char* name : {"Level No", "Min", "Sec", "Earning", "Bonus", "Total"})
      GameObject::Create(name, panel)->AddComponent<Text>("-");
    jingle = Sound("Jingle");
    coins = Sound("Coins");
    P* p = panel->AddComponent<P>();
    p->gameManager = manager;
    p->gameEconomy = economy;
    p->coinCounterSound = coins;
    p->LevelNoText = Label("Level No");
    p->TimeMinText = Label("Min");
    p->TimeSecText = Label("Sec");
    p->EarningText = Label("Earning");
    p->BonusText = Label("Bonus");
    p->TotalText = Label("Total");
    return p;
  }
  // Opens the panel and runs until every counting label has finished.
  void OpenAndCount() {
    panel->SetActive(true);
    Frame(120);
  }
  std::string Shown(const char* name) const { return Label(name)->text(); }

  GameManager* manager = nullptr;
  GameEconomy* economy = nullptr;
  GameObject* panel = nullptr;
  SoundSource* jingle = nullptr;
  SoundSource* coins = nullptr;
};

}  // namespace kl::test
