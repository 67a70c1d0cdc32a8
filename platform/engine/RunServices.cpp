/*
 * Collects reset functions in one list and runs them, last registered first, when a RunServices is
 * made and when it goes.
 */
#include "platform/engine/RunServices.h"

#include <string>
#include <utility>
#include <vector>

namespace kl {
namespace {

struct Entry {
  std::string name;
  std::function<void()> reset;
};

// Built on first use, so Piece objects constructed during static initialization can register in
// any order.
std::vector<Entry>& Pieces() {
  static std::vector<Entry> pieces;
  return pieces;
}

}  // namespace

RunServices::Piece::Piece(const char* name, std::function<void()> reset) {
  Pieces().push_back({name, std::move(reset)});
}

void RunServices::ResetAll() {
  auto& pieces = Pieces();
  for (auto it = pieces.rbegin(); it != pieces.rend(); ++it) it->reset();
}

RunServices::RunServices() { ResetAll(); }
RunServices::~RunServices() { ResetAll(); }

}  // namespace kl
