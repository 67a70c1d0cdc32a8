#pragma once
// An empty singleton kept for the scenes that carry it: found or created on first use
// as "Data Manager", it lives with its scene and nothing reads it.
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace kl {

class DataManager : public Component {
 public:
  static constexpr const char* kObjectName = "Data Manager";

  static DataManager* Instance();

 private:
  static Ref<DataManager> instance;
};

}  // namespace kl
