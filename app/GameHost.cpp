#include "app/GameHost.h"

#include <functional>

#include "app/AdOverlay.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/input/InputState.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/InputField.h"  // EventSystem holds handles to these
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"

namespace kl::app {
namespace {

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

std::string GameHost::Click(const std::string& target) {
  // Ads: a full-screen advert covers every button, so the press lands on the advert.
  if (ads_.Showing()) {
    Log("script: an advert covers the screen; it took the press on '" + target + "'");
    return {};
  }
  Button* button = nullptr;
  if (GameObject* o = engine_.FindPath(target, false)) {
    button = o->GetComponent<Button>();
    if (!button) return "'" + target + "' has no button";
  } else {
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
  if (!button->Click()) return "button '" + target + "' does not take clicks now";
  return {};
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

std::string GameHost::Touch(float x, float y, float x2, float y2, bool drag) {
  // An advert covers the screen: it takes the press, and a drag only where it starts.
  if (ads_.Press({x, y})) return {};
  if (drag) events_.Drag({x, y}, {x2, y2});
  else events_.Tap({x, y});
  return {};
}

std::string GameHost::Screenshot(const std::string& file) {
  if (!screenshotter_) return "not available headless";
  return screenshotter_(file);
}

std::string GameHost::Tree() {
  std::string out;
  for (GameObject* root : engine_.roots()) Walk(root, 0, out);
  return out;
}

std::string GameHost::TextAt(const std::string& path, std::string& error) {
  GameObject* o = engine_.FindPath(path);
  if (!o) {
    error = "no object at '" + path + "'";
    return {};
  }
  Text* text = o->GetComponent<Text>();
  if (!text) text = o->GetComponentInChildren<Text>(true);
  if (!text) {
    error = "'" + path + "' shows no text";
    return {};
  }
  return text->text();
}

}  // namespace kl::app
