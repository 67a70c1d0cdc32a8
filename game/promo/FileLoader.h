#pragma once
// One download of the promo catalogue and its pictures: a short-lived component that
// runs the load as a routine, reports once through its callback and removes itself.
// Nothing here waits on the network inside a frame: requests complete on the web
// worker, and pictures are decoded and re-encoded on a worker thread.
#include <functional>
#include <optional>
#include <string>

#include "game/promo/Apps.h"
#include "platform/engine/GameObject.h"

namespace kl {

class FileLoader : public Component {
 public:
  using Completion = std::function<void(const std::optional<std::string>& error)>;

  void LoadCrossPromo(std::string url, Completion completeMethod);

 private:
  Routine LoadFile(std::string url);
  Routine LoadAppData(PromoApp promoApp, std::shared_ptr<bool> finished);
  std::optional<Apps> ReadFileContent(std::string_view text);
  void Finish();

  Completion CompleteMethod;
  std::optional<std::string> error;
};

}  // namespace kl
