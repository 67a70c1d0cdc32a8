/*
 * Fills the details panel from one vehicle in two passes: first the stored record, then, where a
 * measurement is available, the measured figures over it. The Show overloads carry both passes and
 * skip unset widgets, so a panel may have only some of the fields.
 */
#include "game/progress/garage/VehicleDetail.h"

#include <optional>
#include <string>

#include "game/progress/catalogue/VehicleData.h"

namespace kl {
namespace {
// A missing text empties the label; otherwise the previous vehicle's text would stay under the new
// one.
void Show(const Ref<Text>& label, const std::optional<std::string>& text) {
  if (Text* t = label.get()) t->setText(text.value_or(""));
}
void Show(const Ref<Bar>& bar, float percent) {
  if (Bar* b = bar.get()) b->SetBarValue(percent);
}
// A measured bar: its fill, its figure in place of the percentage and, when given, a
// caption saying what was measured.
void Show(const Ref<Bar>& bar, float percent, const std::string& figure, const std::string& caption = {}) {
  Bar* b = bar.get();
  if (!b) return;
  // The fill is set first, so the figure is the last text written to the label.
  b->SetBarValue(percent);
  if (Text* value = b->BarValue.get()) value->setText(figure);
  // Without a caption, as for speed and torque, the bar's caption is left untouched.
  if (caption.empty()) return;
  if (GameObject* c = b->gameObject()->Find("Caption"))
    if (Text* text = c->GetComponent<Text>()) text->setText(caption);
}
}  // namespace

void VehicleDetail::SetVehicleDetail(VehicleData* vehicleData) {
  // Without a record the panel stays on the vehicle it showed before.
  if (!vehicleData || !vehicleData->info) return;
  const VehicleInfo& info = *vehicleData->info;
  if (Image* picture = VehicleDetailImage.get()) picture->setSprite(vehicleData->VehicleDetailImage);
  Show(Layout, info.Layout);
  Show(Drive, info.Drive);
  Show(Engine, info.Engine);
  Show(Power, info.Power);
  Show(Torque, info.Torque);
  Show(Gear, info.Gear);
  Show(Weight, info.Weight);
  Show(Turbo, info.Turbo);
  Show(SpeedBar, info.SpeedBar);
  Show(HandlingBar, info.HandlingBar);
  Show(AccelerationBar, info.AccelerationBar);
  Show(BrakeBar, info.BrakeBar);
  Show(TorqueBar, info.TorqueBar);
  // An unset std::function throws when called, hence the test; if it returns nothing, the record's
  // values written above stand.
  if (measured) {
    if (std::optional<GarageFigures> f = measured(*vehicleData)) {
      Show(Power, f->power);
      Show(Torque, f->torque);
      Show(SpeedBar, f->speedBar, f->speed);
      Show(HandlingBar, f->handlingBar, f->handling);
      Show(AccelerationBar, f->accelerationBar, f->sprint, f->sprintCaption);
      Show(BrakeBar, f->brakeBar, f->braking, f->brakeCaption);
      Show(TorqueBar, f->torqueBar, f->torque);
    }
  }
  Show(VehicleNameText, info.VehicleName);
  if (Text* price = VehiclePriceText.get()) price->setText(std::to_string(info.Price));
}

}  // namespace kl
