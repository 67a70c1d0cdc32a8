/*
 * Runs the components that dress a scene for the stored mode or vehicle, and checks what they
 * changed. The fixture installs a RecordingLook as the scene's look, so texture and sky changes
 * end up in lists that the tests compare. Most tests store a preference, create a component, fill
 * in its fields and then tick one frame, in that order, because the component reads both during
 * the tick. LevelLook is the exception: it acts as soon as its object is switched on. Loops over
 * several modes or vehicles load the Empty scene after each case, so that components of one case
 * don't act in the next.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/frontend/toggles/ChangeImageOnClick.h"
#include "game/progress/environment/CarColor.h"
#include "game/progress/environment/LevelLook.h"
#include "game/progress/environment/ModeSelection.h"
#include "game/progress/environment/SceneLook.h"
#include "game/progress/environment/SetBikeTextures.h"
#include "game/progress/environment/SetTextures.h"
#include "game/progress/environment/Snowfall.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Image.h"
#include "tests/support/SceneTest.h"

namespace kl::test {
namespace {

// Records what the components change.
struct RecordingLook : SceneLook {
  // Kept in call order, so a comparison also checks the order in which materials were dressed.
  std::vector<std::pair<uint32_t, uint32_t>> textures;  // material, texture
  std::vector<float> skies;                             // each sky's zenith red, to tell them apart
  void SetMainTexture(MaterialId m, TextureId t) override { textures.emplace_back(m.value, t.value); }
  void SetSky(const SkyMaterial& sky) override { skies.push_back(sky.colors.zenith.x); }
  // Only counts; the recorded textures and skies stay until a test clears them.
  void ResetLook() override { ++resets; }
  int resets = 0;
};

// Shares the recording look and the helpers that build a scene dresser and a mode button.
class Environment : public test::SceneTest {
 protected:
  Environment() {
    // Install is given the address of a member, so the destructor has to take it out again.
    SceneLook::Install(&look);
    engine.RegisterScene({"Empty", [] {}});
  }
  ~Environment() override {
    // This body runs before the member look is destroyed, so the installed pointer does not
    // outlive it.
    SceneLook::Install(nullptr);
  }
  // Textures and skies go by the same index: 0 for Snow, 1 for Night, 2 for Nature. Night
  // therefore gives road material 7 texture 11 and the sky with red 0.05.
  SetTextures* Dresser() {
    auto* set = GameObject::Create("Textures")->AddComponent<SetTextures>();
    set->roadMaterial = MaterialId{7};
    set->textures = {TextureId{10}, TextureId{11}, TextureId{12}};
    for (float z : {0.5f, 0.05f, 0.25f}) {
      SkyMaterial sky;
      sky.colors.zenith.x = z;
      set->skyBoxes.push_back(sky);
    }
    return set;
  }
  GameObject* ModeButton(const std::string& mode) {
    GameObject* o = GameObject::Create(mode);
    o->AddComponent<Image>();
    // Index 0 is the plain picture and index 1 the framed one, which is what selectedImage is
    // compared with.
    o->AddComponent<ChangeImageOnClick>()->Images = {"ui/" + mode, "ui/" + mode + " Selected"};
    return o;
  }

  RecordingLook look;
};

TEST_F(Environment, RoadAndSkyFollowTheModeTable) {
  struct Case {
    const char* mode;
    std::vector<std::pair<uint32_t, uint32_t>> textures;
    std::vector<float> skies;
  };
  const Case cases[] = {
      {"Snow", {{7, 10}}, {0.5f}},
      {"Night", {{7, 11}}, {0.05f}},
      {"Nature", {{7, 12}}, {0.25f}},
      {"", {}, {}},            // never chosen: the scene as designed
      {"Desert", {}, {}},      // any other text: the same
      {"snow", {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    // Empties the records in place; the object keeps its address, so it stays installed.
    look = {};
    PlayerPrefs::SetString("Mode", c.mode);
    Dresser();
    engine.Tick(0.02);
    EXPECT_EQ(look.textures, c.textures);
    EXPECT_EQ(look.skies, c.skies);
    engine.LoadSceneImmediately("Empty");  // a fresh scene for the next case
  }
}

// A level's look goes back to the designed one each time the level is switched on, then
// dresses every material and the sky; a level of no known look only resets.
TEST_F(Environment, LevelLookResetsThenDressesEachTimeItsLevelIsSwitchedOn) {
  GameObject* level = GameObject::Create("Level");
  auto* dress = level->AddComponent<LevelLook>();
  dress->dressings = {{MaterialId{3}, {TextureId{30}, TextureId{31}, TextureId{32}}},
                      {MaterialId{4}, {TextureId{40}}}};  // a short list: nothing for later looks
  for (float z : {0.5f, 0.05f, 0.25f}) {
    SkyMaterial sky;
    sky.colors.zenith.x = z;
    dress->skies.push_back(sky);
  }
  // Switched off first, so that the first SetActive(true) in the loop is a real change.
  level->SetActive(false);
  struct Case {
    const char* look;
    std::vector<std::pair<uint32_t, uint32_t>> textures;
    std::vector<float> skies;
  };
  // Night takes index 1. Material 3 has texture 31 there, but the list of material 4 ends at index
  // 0, so that material is left alone.
  const Case cases[] = {{"Snow", {{3, 30}, {4, 40}}, {0.5f}}, {"Night", {{3, 31}}, {0.05f}}, {"", {}, {}}};
  // Read after the setup, so a reset made while the level was being built does not count against
  // the cases.
  int resets = look.resets;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.look);
    // Only the lists are cleared: replacing the whole look would also set the running count of
    // resets back to 0.
    look.textures.clear();
    look.skies.clear();
    // Set while the level is off, because the look is read at the moment of switching on.
    dress->look = c.look;
    level->SetActive(true);
    // Exactly one more reset for each switching on, the empty look included. There is no tick in
    // between, so the work is done within SetActive.
    EXPECT_EQ(look.resets, ++resets);
    EXPECT_EQ(look.textures, c.textures);
    EXPECT_EQ(look.skies, c.skies);
    level->SetActive(false);
  }
}

TEST_F(Environment, ItSnowsInSnowOnly) {
  // The lower-case name is there because modes are compared with case.
  for (auto [mode, snows] : {std::pair{"Snow", true}, std::pair{"Night", false}, std::pair{"Nature", false},
                             std::pair{"", false}, std::pair{"snow", false}}) {
    SCOPED_TRACE(mode);
    PlayerPrefs::SetString("Mode", mode);
    GameObject* o = GameObject::Create("Snowfall");
    auto* snow = o->AddComponent<ParticleEmitter>();
    // Starts disabled, so that finding it enabled in Snow shows that Snowfall did it.
    snow->setEnabled(false);
    o->AddComponent<Snowfall>()->snow = snow;
    engine.Tick(0.02);
    EXPECT_EQ(snow->enabled(), snows);
    EXPECT_EQ(snow->Pool().Used(), 0u) << "headless, no flake is made";
    engine.LoadSceneImmediately("Empty");
  }
}

TEST_F(Environment, FreshInstallChoosesNatureAndFramesItsButton) {
  GameObject* snow = ModeButton("Snow");
  GameObject* night = ModeButton("Night");
  GameObject* nature = ModeButton("Nature");
  auto* selection = GameObject::Create("Mode")->AddComponent<ModeSelection>();
  selection->SnowButton = snow;
  selection->NightButton = night;
  selection->NatureButton = nature;
  // No mode has been stored at this point, so this frame has to both store the default and frame
  // its button.
  engine.Tick(0.02);
  EXPECT_EQ(PlayerPrefs::GetString("Mode"), "Nature");
  EXPECT_EQ(nature->GetComponent<ChangeImageOnClick>()->selectedImage, 1);
  EXPECT_EQ(nature->GetComponent<Image>()->sprite(), "ui/Nature Selected");
  EXPECT_EQ(snow->GetComponent<ChangeImageOnClick>()->selectedImage, 0);
  // The choice is stored at once, without waiting for a frame.
  selection->Mode("Snow");
  EXPECT_EQ(PlayerPrefs::GetString("Mode"), "Snow");
  // The gameplay scene then takes index 2 for a fresh install, as stored.
  PlayerPrefs::SetString("Mode", "Nature");
  Dresser();
  engine.Tick(0.02);
  EXPECT_EQ(look.textures, (std::vector<std::pair<uint32_t, uint32_t>>{{7, 12}}));
}

TEST_F(Environment, StoredModeOfAnotherNameFramesNoButton) {
  // The default only fills in for a mode that was never stored; an unknown name is kept as it is.
  PlayerPrefs::SetString("Mode", "Dusk");
  GameObject* nature = ModeButton("Nature");
  auto* selection = GameObject::Create("Mode")->AddComponent<ModeSelection>();
  selection->NatureButton = nature;
  engine.Tick(0.02);
  EXPECT_EQ(PlayerPrefs::GetString("Mode"), "Dusk");
  EXPECT_EQ(nature->GetComponent<ChangeImageOnClick>()->selectedImage, 0);
}

TEST_F(Environment, BikeTexturesFollowTheChosenVehicle) {
  struct Case {
    // Counts from 1, while the texture list counts from 0: vehicle 3 takes index 2, texture 22,
    // for all three materials.
    int vehicle;
    std::vector<std::pair<uint32_t, uint32_t>> textures;
    bool logged;
  };
  const Case cases[] = {
      {3, {{1, 22}, {2, 22}, {3, 22}}, false},
      {1, {{1, 20}, {2, 20}, {3, 20}}, false},
      {0, {}, true},  // the key missing
      {9, {}, true},  // past the list: materials as they are, and a log line
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.vehicle);
    look = {};
    std::vector<std::string> lines;
    SetLogSink([&](LogLevel, std::string_view text) { lines.emplace_back(text); });
    PlayerPrefs::SetInt("Vehicle", c.vehicle);
    auto* bike = GameObject::Create("Bike")->AddComponent<SetBikeTextures>();
    bike->mat1 = MaterialId{1};
    bike->mat2 = MaterialId{2};
    bike->mat3 = MaterialId{3};
    bike->textures = {TextureId{20}, TextureId{21}, TextureId{22}, TextureId{23}};
    engine.Tick(0.02);
    // The sink holds a reference to lines, which ends with this pass of the loop, so it is removed
    // first.
    SetLogSink({});
    EXPECT_EQ(look.textures, c.textures);
    EXPECT_EQ(!lines.empty(), c.logged);
    engine.LoadSceneImmediately("Empty");
  }
}

TEST_F(Environment, CarColorPaintsItsOwnRendererEveryFrame) {
  GameObject* body = GameObject::Create("Body");
  auto* renderer = body->AddComponent<MeshRenderer>();
  renderer->material = MaterialId{5};  // shared with other cars
  auto* paint = body->AddComponent<CarColor>();
  paint->carColor = {0.1f, 0.2f, 0.9f, 1};
  engine.Tick(0.02);
  // The renderer lets go of the shared material and carries its own colour, so other cars using
  // material 5 are not repainted.
  EXPECT_FALSE(renderer->material.Valid());
  EXPECT_EQ(renderer->color.z, 0.9f);
  // Overwrites the paint with white; the next frame must bring the car's colour back, which a
  // single paint at the start would not do.
  renderer->color = {1, 1, 1, 1};
  engine.Tick(0.02);
  EXPECT_EQ(renderer->color.x, 0.1f);
}

}  // namespace
}  // namespace kl::test
