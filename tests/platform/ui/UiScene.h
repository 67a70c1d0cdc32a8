#pragma once
// A scene test with helpers that build small interfaces on a 1280x720 reference canvas.
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "tests/support/SceneTest.h"

namespace kl::test {

class UiScene : public SceneTest {
 protected:
  GameObject* MakeCanvas(const std::string& name, int sortOrder = 0) {
    GameObject* o = GameObject::Create(name);
    o->AddComponent<Canvas>()->sortOrder = sortOrder;
    return o;
  }
  // A child pinned at `anchor` with its centre `offset` from it, in reference units.
  GameObject* Element(GameObject* parent, const std::string& name, Vec2 anchor, Vec2 size, Vec2 offset = {}) {
    GameObject* o = GameObject::Create(name, parent);
    o->AddComponent<RectTransform>()->Pin(anchor, size, offset);
    return o;
  }
  // An element with a plain image, so pointer hits land on it.
  GameObject* Box(GameObject* parent, const std::string& name, Vec2 anchor, Vec2 size, Vec2 offset = {}) {
    GameObject* o = Element(parent, name, anchor, size, offset);
    o->AddComponent<Image>();
    return o;
  }
};

}  // namespace kl::test
