#pragma once
// A row of segments (the object's children, in order) of which the first Value are lit.
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace kl {

class PointBar : public Component {
 public:
  void Start() override;

  // Lights the first mValue segments. Values past either end light all or none, and
  // Value keeps the number actually drawn so later additions start from what is seen.
  void setBarValue(int mValue);
  void addBars(int mValue);
  void subtractBars(int mValue);

  static void setArrayFalse(std::vector<Ref<GameObject>>& array);
  static void setArrayTrueByValue(std::vector<Ref<GameObject>>& array, int n);
  static void populateArray(std::vector<Ref<GameObject>>& array, GameObject* parent);

  // Hidden from the scene editor.
  int Value = 0;
  int EmptyValue = 0;

 private:
  void Draw();

  std::vector<Ref<GameObject>> BarPoints;
  bool collected_ = false;  // a value set before Start is drawn once the segments are known
};

}  // namespace kl
