/*
 * Collects the object's children at Start and redraws the whole row on each change. Additions and
 * subtractions go through setBarValue, so they share its clamping and its wait for Start.
 */
#include "game/frontend/widgets/PointBar.h"

#include <algorithm>

namespace kl {

void PointBar::Start() {
  populateArray(BarPoints, gameObject());
  // Set before Draw so that later changes draw at once; until then setBarValue only stores the
  // number.
  collected_ = true;
  Draw();
}

void PointBar::setBarValue(int mValue) {
  Value = mValue;
  if (collected_) Draw();
}

void PointBar::Draw() {
  int count = static_cast<int>(BarPoints.size());
  // With 5 segments and 4 lit, adding 3 gives 7, which is cut to 5; subtracting 1 then leaves 4.
  Value = std::clamp(Value, 0, count);
  // Clears the row first, since the next call only switches segments on.
  setArrayFalse(BarPoints);
  setArrayTrueByValue(BarPoints, Value);
  EmptyValue = count - Value;
}

void PointBar::addBars(int mValue) { setBarValue(Value + mValue); }

void PointBar::subtractBars(int mValue) { setBarValue(Value - mValue); }

void PointBar::setArrayFalse(std::vector<Ref<GameObject>>& array) {
  for (auto& segment : array)
    if (GameObject* o = segment.get()) o->SetActive(false);
}

void PointBar::setArrayTrueByValue(std::vector<Ref<GameObject>>& array, int n) {
  int lit = std::clamp(n, 0, static_cast<int>(array.size()));
  for (int i = 0; i < lit; ++i)
    if (GameObject* o = array[static_cast<size_t>(i)].get()) o->SetActive(true);
}

void PointBar::populateArray(std::vector<Ref<GameObject>>& array, GameObject* parent) {
  array.clear();
  if (!parent) return;
  for (GameObject* child : parent->children()) array.emplace_back(child);
}

}  // namespace kl
