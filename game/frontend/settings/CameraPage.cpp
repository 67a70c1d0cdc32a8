/*
 * Steps a vehicle's stored view or field of view to the next choice, then redraws the rows from
 * the preferences.
 */
#include "game/frontend/settings/CameraPage.h"

#include <iterator>
#include <string>

#include "game/frontend/settings/CameraSettings.h"

namespace kl {

namespace {
constexpr int kFovSteps[] = {-10, 0, 10, 20};
}  // namespace

void CameraPage::NextView(int vehicle) {
  const std::string now = CameraSettings::View(vehicle);
  size_t i = 0;
  while (i < std::size(CameraSettings::kViews) && now != CameraSettings::kViews[i]) ++i;
  // The remainder wraps the last view round to the first, so high is followed by near.
  CameraSettings::SetView(vehicle, CameraSettings::kViews[(i + 1) % std::size(CameraSettings::kViews)]);
  Refresh();
}

void CameraPage::NextFov(int vehicle) {
  const int now = CameraSettings::FovOffset(vehicle);
  // The lowest step stands unless a larger one than the stored offset is found: 0 goes to 10, an
  // in-between 5 also goes to 10, and 20 wraps to -10.
  int next = kFovSteps[0];
  for (int step : kFovSteps)
    if (step > now) {
      next = step;
      break;
    }
  CameraSettings::SetFovOffset(vehicle, next);
  Refresh();
}

void CameraPage::Refresh() {
  for (Row& row : rows) {
    std::string view = CameraSettings::View(row.vehicle);
    view[0] = static_cast<char>(view[0] - 'a' + 'A');
    if (Text* t = row.view.get()) t->setText(view);
    const int fov = CameraSettings::FovOffset(row.vehicle);
    if (Text* t = row.fov.get())
      t->setText(fov == 0 ? "Field of view: normal" : "Field of view " + std::string(fov > 0 ? "+" : "") + std::to_string(fov) + "°");
  }
}

}  // namespace kl
