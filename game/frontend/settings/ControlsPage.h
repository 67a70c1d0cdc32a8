#pragma once
// The controls page of the settings: every action with its key and pad button. A press
// on a key or button face waits for the next key or pad button and binds it; two
// actions that share one are listed under the table; "Reset" restores the defaults.
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Text.h"

namespace kl {

class ControlsPage : public Component {
 public:
  struct Row {
    std::string action;
    Ref<Text> key, pad;
  };

  void OnEnable() override;
  void Update() override;

  // Waits for the next key (pad false) or pad button (pad true) for this action.
  void Listen(const std::string& action, bool pad);
  void ResetToDefaults();
  void CycleSensitivity();
  void CycleDeadZone();
  void TogglePedals();
  // Writes every face and the conflicts line from the current bindings.
  void Refresh();
  bool listening() const { return !listening_.empty(); }

  std::vector<Row> rows;
  Ref<Text> conflicts, sensitivity, deadZone, pedals, hint;

 private:
  std::string listening_;
  bool listeningPad_ = false;
};

// How a stored key or button reads on a face: "W", "Up", "Pad A", "—" for none.
std::string InputLabel(const std::string& input);

}  // namespace kl
