#pragma once
// A component that records every hook it receives as "Hook:Name", so tests can compare
// the record with the documented order.
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace kl::test {

inline std::vector<std::string>& Record() {
  static std::vector<std::string> record;
  return record;
}

class Probe : public Component {
 public:
  explicit Probe(std::string label) : label_(std::move(label)) {}
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void FixedUpdate() override { if (recordFixed) Note("FixedUpdate"); }
  void Update() override { if (recordUpdate) Note("Update"); }
  void LateUpdate() override { if (recordUpdate) Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }

  bool recordUpdate = false;
  bool recordFixed = false;

 private:
  void Note(const char* hook) { Record().push_back(std::string(hook) + ":" + label_); }
  std::string label_;
};

// A fresh engine per test, with one frame helper at the headless rate.
class EngineTest : public ::testing::Test {
 protected:
  EngineTest() { Record().clear(); }
  void Frame(int n = 1, double dt = 1.0 / 60.0) {
    for (int i = 0; i < n; ++i) engine.Tick(dt);
  }
  void Scene(const std::string& name, std::function<void()> build) {
    engine.RegisterScene({name, std::move(build)});
  }
  Engine engine;
};

}  // namespace kl::test
