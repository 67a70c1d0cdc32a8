/*
 * Carries out the script's requests on the running game. For a click, ScriptRunner first asks
 * Locate for a point and then sends finger steps there, so the press travels through the same
 * input state as a real touch. Locate refuses a button that a player could not press at that
 * moment. Tree and TextAt only read the hierarchy. Where a method returns a reason as a string, an
 * empty one means success.
 */
#include "app/GameHost.h"

#include <functional>

#include "app/AdOverlay.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/input/InputState.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/InputField.h"  // EventSystem holds handles to these
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"

namespace kl::app {
namespace {

// The id InputSdl gives the first finger that touches the screen.
constexpr int kFinger = 0;

// Climbs from the object to its root, putting each parent's name in front, which gives
// "Root/Panel/Play".
std::string PathOf(const GameObject* o) {
  std::string path = o->name();
  for (const GameObject* p = o->parent(); p; p = p->parent()) path = p->name() + "/" + path;
  return path;
}

// An inactive object ends its branch, so its children are not listed either. An object without
// components gets no brackets.
void Walk(GameObject* o, int depth, std::string& out) {
  if (!o->activeInHierarchy()) return;
  out.append(static_cast<size_t>(depth) * 2, ' ');
  out += o->name();
  for (size_t i = 0; i < o->componentCount(); ++i) {
    out += i == 0 ? " [" : ", ";
    out += o->componentAt(i)->TypeName();
    if (i + 1 == o->componentCount()) out += "]";
  }
  out += "\n";
  for (GameObject* child : o->children()) Walk(child, depth + 1, out);
}

}  // namespace

void GameHost::SetScreenSize(float width, float height) {
  screenW_ = width;
  screenH_ = height;
}

// On success x and y hold the button's centre in screen pixels; on an error they are left
// untouched, so the caller has to look at the result first.
std::string GameHost::Locate(const std::string& target, float& x, float& y) {
  Button* button = nullptr;
  if (GameObject* o = engine_.FindPath(target, false)) {
    button = o->GetComponent<Button>();
    if (!button) return "'" + target + "' has no button";
  } else {
    // Only names and labels can be ambiguous, since an object found by path is taken at once. A
    // button whose name and label both match counts once.
    int matches = 0;
    for (Button* b : engine_.FindObjectsOfType<Button>()) {
      if (b->gameObject()->name() == target || b->Label() == target) {
        button = b;
        ++matches;
      }
    }
    if (matches == 0) return "no active button named or labelled '" + target + "'";
    if (matches > 1) return std::to_string(matches) + " active buttons match '" + target + "'";
  }
  if (!button->IsInteractable()) return "button '" + target + "' does not take clicks now";
  const Vec2 centre = RectTransform::ScreenRectOf(button->gameObject(), screenW_, screenH_).center();
  // A full-screen advert covers every button: the press goes where the button is, and
  // the advert takes it as it would a player's.
  if (ads_.Showing()) {
    Log("script: an advert covers the screen; it took the press on '" + target + "'");
    x = centre.x;
    y = centre.y;
    return {};
  }
  // A press lands on the nearest button up from what it hits: it has to be this one.
  GameObject* hit = events_.Raycast(centre);
  // The climb stops at the wanted button, at another Selectable or past the root. A hit on a label
  // inside the button climbs to the button and passes; a hit on a different control stops there,
  // and that control is reported as the cover.
  GameObject* pressed = hit;
  while (pressed && pressed != button->gameObject() && !pressed->GetComponent<Selectable>()) pressed = pressed->parent();
  if (pressed != button->gameObject()) {
    if (!hit) return "button '" + target + "' is not where a press can reach it";
    // When the climb ran past the root there is no control to name, so the object that was hit is
    // named instead.
    return "button '" + target + "' is covered by '" + PathOf(pressed ? pressed : hit) + "'";
  }
  x = centre.x;
  y = centre.y;
  return {};
}

// Every step uses the same finger, so one gesture has to end with Up before the next begins with
// Down.
void GameHost::Finger(FingerStep step, float x, float y) {
  InputState& input = InputState::Main();
  switch (step) {
    case FingerStep::Down: input.TouchDown(kFinger, {x, y}); break;
    case FingerStep::Move: input.TouchMove(kFinger, {x, y}); break;
    case FingerStep::Up: input.TouchUp(kFinger, {x, y}); break;
  }
}

std::string GameHost::Key(const std::string& name, bool down) {
  if (down) InputState::Main().PressKey(name);
  else InputState::Main().ReleaseKey(name);
  return {};
}

std::string GameHost::Axis(const std::string& name, float value) {
  InputState::Main().SetAxisOverride(name, value);
  return {};
}

// Empty until SetScreenshotter is called.
std::string GameHost::Screenshot(const std::string& file) {
  if (!screenshotter_) return "not available headless";
  return screenshotter_(file);
}

std::string GameHost::Tree() {
  std::string out;
  for (GameObject* root : engine_.roots()) Walk(root, 0, out);
  return out;
}

// An empty result may be a text that is really empty, so callers tell failure by `error`, which is
// written only then.
std::string GameHost::TextAt(const std::string& path, std::string& error) {
  GameObject* o = engine_.FindPath(path);
  if (!o) {
    error = "no object at '" + path + "'";
    return {};
  }
  // The object's own text wins over one found below it, so a path to a button can read the
  // button's label.
  Text* text = o->GetComponent<Text>();
  if (!text) text = o->GetComponentInChildren<Text>(true);
  if (!text) {
    error = "'" + path + "' shows no text";
    return {};
  }
  return text->text();
}

}  // namespace kl::app
