#pragma once
// The process-wide state of one run of the game — the preferences store, the analytics
// sink, input, log and trace sinks, the ad identifiers, the control flags — has one
// owner: a RunServices. Each piece registers, where it is defined, how it goes back to
// how the program starts; making a RunServices and letting it go both reset all of it.
// The program makes one for its run and every test fixture makes one, so two runs in
// one process never see each other's state.
#include <functional>

namespace kl {

class RunServices {
 public:
  RunServices();
  ~RunServices();
  RunServices(const RunServices&) = delete;
  RunServices& operator=(const RunServices&) = delete;

  // Resets everything registered, in the reverse order of registration.
  static void ResetAll();

  // Registers one piece of process-wide state; a namespace-scope object in the piece's
  // own source file, so that linking the piece registers it.
  struct Piece {
    Piece(const char* name, std::function<void()> reset);
  };
};

}  // namespace kl
