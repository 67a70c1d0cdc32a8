#pragma once
// Interface pieces the garage and level selection panels are built from.
#include <string>

#include "content/Ui.h"
#include "game/frontend/widgets/Bar.h"
#include "game/frontend/Dialogue.h"

namespace kl::content {

// A pop-up panel, inactive, with its Dialogue and a message; buttons are the caller's.
Dialogue* PopUp(GameObject* parent, const std::string& name, const std::string& message);
// A pop-up whose one button closes it.
Dialogue* Notice(GameObject* parent, const std::string& name, const std::string& message);
// A pop-up with Confirm (closes it, then runs onConfirm) and Cancel (only closes it).
Dialogue* Confirmation(GameObject* parent, const std::string& name, const std::string& message,
                       std::function<void()> onConfirm);
// A buttons' place on a pop-up's bottom row: 0 left, 1 right, or centred alone.
Place PopUpButton(int slot, bool alone = false);
// A captioned percentage bar: the fill grows from the left, the label reads "60 %".
// The caption is the row's name unless given.
Bar* StatBar(GameObject* parent, const std::string& name, Place place, const std::string& caption = {});
// A balance chip: its glyph and figure on a pill, its caption under it. Returns the
// figure's label, for a GameEconomy to write.
Text* BalanceChip(GameObject* parent, const std::string& name, std::string_view icon, Color color, Vec2 anchor);
// A full-screen cover shown while the next scene loads, inactive.
GameObject* LoadingCover(GameObject* parent);

}  // namespace kl::content
