#include "game/frontend/settings/QualitySwitch.h"
#include "platform/engine/RunServices.h"

namespace kl {
namespace {
QualityLevel current = QualityLevel::Medium;  // until the player chooses: the fast setting on software GL
std::function<void(QualityLevel)> applier;
}  // namespace

void QualitySwitch::SetQualityLevel(QualityLevel level) {
  current = level;
  if (applier) applier(level);
}

QualityLevel QualitySwitch::qualityLevel() { return current; }

void QualitySwitch::SetApplier(std::function<void(QualityLevel)> fn) { applier = std::move(fn); }

const RunServices::Piece kQualityPiece("quality", [] {
  current = QualityLevel::Medium;
  applier = nullptr;
});

}  // namespace kl
