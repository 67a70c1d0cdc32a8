/*
 * Pins down the order in which the engine calls component hooks, from waking through the steps of
 * a frame to destruction. Most tests build objects, run frames and compare the shared Record()
 * list with an exact sequence, so an extra or missing call fails just as a swapped one does. That
 * list is static: the fixture empties it for each test, and many tests clear it again after their
 * set-up. Components added outside a scene build wake inside AddComponent, while those added in a
 * scene build wake once the build function has finished.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/engine/MainThreadQueue.h"
#include "tests/platform/engine/Probe.h"

namespace kl::test {
namespace {

using Strings = std::vector<std::string>;

TEST_F(EngineTest, SceneLoadWakesActiveObjectsInCreationOrderThenStartsBeforeFirstUpdate) {
  Scene("S", [] {
    GameObject::Create("A")->AddComponent<Probe>("A");
    GameObject* b = GameObject::Create("B");
    b->AddComponent<Probe>("B");
    // B is switched off after its component was added but before the build ends. As waking waits
    // for the end of the build, B gets no hook at all, not even Awake.
    b->SetActive(false);
    GameObject::Create("C")->AddComponent<Probe>("C")->recordUpdate = true;
  });
  engine.LoadSceneImmediately("S");
  EXPECT_EQ(Record(), (Strings{"Awake:A", "OnEnable:A", "Awake:C", "OnEnable:C"}));
  Record().clear();
  Frame();
  // Both Starts come before the first Update. A started too, but without recordUpdate its updates
  // leave no entry.
  EXPECT_EQ(Record(), (Strings{"Start:A", "Start:C", "Update:C", "LateUpdate:C"}));
}

TEST_F(EngineTest, InactiveObjectWakesOnFirstActivationOnly) {
  GameObject* o = GameObject::Create("O");
  o->SetActive(false);
  // A component added to an inactive object gets no hook yet; Awake is held back until the object
  // is first activated, and later activations bring only OnEnable.
  o->AddComponent<Probe>("O");
  EXPECT_TRUE(Record().empty());
  o->SetActive(true);
  o->SetActive(false);
  o->SetActive(true);
  EXPECT_EQ(Record(), (Strings{"Awake:O", "OnEnable:O", "OnDisable:O", "OnEnable:O"}));
}

TEST_F(EngineTest, DeactivatingParentDisablesWholeSubtree) {
  GameObject* parent = GameObject::Create("P");
  GameObject* child = GameObject::Create("C", parent);
  GameObject* grandchild = GameObject::Create("G", child);
  parent->AddComponent<Probe>("P");
  grandchild->AddComponent<Probe>("G");
  Record().clear();
  parent->SetActive(false);
  // The parent comes before its descendants. C carries no component, so it leaves no entry, but
  // the change still passes through it to G.
  EXPECT_EQ(Record(), (Strings{"OnDisable:P", "OnDisable:G"}));
  // activeSelf is the object's own switch, while activeInHierarchy also depends on its ancestors.
  // Only P's switch went off, so the two differ for G.
  EXPECT_FALSE(grandchild->activeInHierarchy());
  EXPECT_TRUE(grandchild->activeSelf());
  // A child switched on under an inactive parent stays disabled.
  child->SetActive(false);
  child->SetActive(true);
  // Still the two OnDisable entries from before: neither switching C off nor on again reaches G
  // while P is inactive.
  EXPECT_EQ(Record().size(), 2u);
}

TEST_F(EngineTest, StartWaitsUntilComponentIsEnabledAndRunsOnce) {
  GameObject* o = GameObject::Create("O");
  auto* p = o->AddComponent<Probe>("O");
  // Disabled before its first frame, the component has woken but still has its Start to come, and
  // frames alone do not bring it.
  p->setEnabled(false);
  Record().clear();
  Frame(2);
  EXPECT_TRUE(Record().empty());
  p->setEnabled(true);
  Frame(3);
  EXPECT_EQ(Record(), (Strings{"OnEnable:O", "Start:O"}));
}

TEST_F(EngineTest, ComponentsMadeAfterTheStartStepBeginsWaitAFrame) {
  // Makes a probe from inside Start and inside the first Update; the input hook below uses the
  // same Make. The frameCount test keeps Update from making another each frame, and the count
  // already reads 1 while the first Tick runs.
  struct Maker : Component {
    void Start() override { Make("FromStart"); }
    void Update() override {
      if (Time::frameCount() == 1) Make("FromUpdate");
    }
    static void Make(const char* name) {
      GameObject::Create(name)->AddComponent<Probe>(name)->recordUpdate = true;
    }
  };
  engine.SetInputHook([this] {
    if (engine.frameCount() == 1) Maker::Make("FromInput");
  });
  GameObject::Create("M")->AddComponent<Maker>();
  Frame();
  Frame();
  // All three probes wake as soon as they are made, but Start differs: FromInput existed when the
  // Start step began and starts in frame 1, while FromStart and FromUpdate came too late and wait
  // for frame 2.
  EXPECT_EQ(Record(), (Strings{// frame 1: made by the input hook, started and updated at once
                               // (M starts first, being older)
                               "Awake:FromInput", "OnEnable:FromInput", "Awake:FromStart",
                               "OnEnable:FromStart", "Start:FromInput", "Awake:FromUpdate",
                               "OnEnable:FromUpdate", "Update:FromInput", "LateUpdate:FromInput",
                               // frame 2: the others, in creation order
                               "Start:FromStart", "Start:FromUpdate", "Update:FromInput",
                               "Update:FromStart", "Update:FromUpdate", "LateUpdate:FromInput",
                               "LateUpdate:FromStart", "LateUpdate:FromUpdate"}));
}

TEST_F(EngineTest, DeclaredStartOrderBeatsCreationOrder) {
  struct Reader : Probe {
    using Probe::Probe;
  };
  struct Store : Probe {
    using Probe::Probe;
    // The -10 puts Store ahead of Reader, which keeps the default. Without it Reader, being
    // created first, would start first.
    int StartOrder() const override { return -10; }
  };
  GameObject::Create("R")->AddComponent<Reader>("Reader");
  GameObject::Create("S")->AddComponent<Store>("Store");
  Record().clear();
  Frame();
  EXPECT_EQ(Record(), (Strings{"Start:Store", "Start:Reader"}));
}

TEST_F(EngineTest, FrameRunsHooksInDocumentedOrder) {
  // Input, the main-thread queue, fixed steps, Starts, updates, delayed calls, routines,
  // late update, drawing, destroys, the scene switch and the end-of-frame hook.
  struct Ordered : Component {
    Ordered() { Expose<Ordered>({{"Later", &Ordered::Later}}); }
    void Later() { Record().push_back("Invoke"); }
    void Start() override {
      // Start runs in frame 1, at about 0.0167 s, so the call is due at about 0.0267 s: too late
      // for frame 1, but in time for frame 2 at 0.0333 s.
      Invoke("Later", 0.01f);  // due next frame
      StartCoroutine(Body());
    }
    Routine Body() {
      // Body runs up to here inside StartCoroutine, so its entry is made in the second frame, the
      // one that is compared.
      co_await NextFrame{};
      Record().push_back("Routine");
    }
    void FixedUpdate() override { Record().push_back("FixedUpdate"); }
    void Update() override { Record().push_back("Update"); }
    void LateUpdate() override { Record().push_back("LateUpdate"); }
    void OnDestroy() override { Record().push_back("OnDestroy"); }
  };
  Scene("Next", [] { GameObject::Create("N")->AddComponent<Probe>("Next"); });
  GameObject* o = GameObject::Create("O");
  o->AddComponent<Ordered>();
  engine.SetInputHook([] { Record().push_back("Input"); });
  engine.SetDrawHook([] { Record().push_back("Draw"); });
  engine.SetEndOfFrameHook([] { Record().push_back("EndOfFrame"); });
  // A fixed step as long as the frame gives the recorded frame exactly one FixedUpdate. With steps
  // of 0.02 s, some frames of 1/60 s would hold none.
  engine.setFixedDeltaTime(1.0f / 60.0f);
  Frame();  // Start happens here; FixedUpdate waits for it
  MainThreadQueue::Main().Post([] { Record().push_back("Queue"); });
  GameObject::Create("Late")->AddComponent<Probe>("Late");  // starts this frame
  // Drops the entries of the first frame and Late's Awake and OnEnable, so that the list holds the
  // second frame alone.
  Record().clear();
  // Destroy and LoadScene are only requests here. The frame still runs the hooks of o up to
  // drawing, then applies the destroy, and only then switches scenes, which takes Late away and
  // wakes Next.
  Destroy(o);
  SceneManager::LoadScene("Next");
  Frame();
  EXPECT_EQ(Record(), (Strings{"Input", "Queue", "FixedUpdate", "Start:Late", "Update", "Invoke",
                               "Routine", "LateUpdate", "Draw", "OnDestroy", "OnDisable:Late",
                               "OnDestroy:Late", "Awake:Next", "OnEnable:Next", "EndOfFrame"}));
}

// An Update that switches other components: a later one switched on runs this frame, an
// earlier one waits for the next, one switched off does not run, and one switched off
// and on again runs once.
TEST_F(EngineTest, SwitchingComponentsDuringUpdateFollowsCreationOrder) {
  // Works through its lists in a single Update and then empties them, so the frame after that
  // shows the settled order with no more switching.
  struct Switcher : Component {
    std::vector<Probe*> on, off, flicker;
    void Update() override {
      Record().push_back("Update:Switcher");
      for (Probe* p : on) p->setEnabled(true);
      for (Probe* p : off) p->setEnabled(false);
      for (Probe* p : flicker) {
        p->setEnabled(false);
        p->setEnabled(true);
      }
      on.clear();
      off.clear();
      flicker.clear();
    }
  };
  auto make = [](const char* name) {
    auto* p = GameObject::Create(name)->AddComponent<Probe>(name);
    p->recordUpdate = true;
    return p;
  };
  // Creation order decides the outcome. Early is made before the switcher, so its turn in the
  // Update step has passed when it is switched on; the other three are made after it and still
  // have theirs ahead.
  Probe* early = make("Early");
  auto* switcher = GameObject::Create("S")->AddComponent<Switcher>();
  Probe* later = make("Later");
  Probe* doomed = make("Doomed");
  Probe* flicker = make("Flicker");
  Frame();  // every Start
  early->setEnabled(false);
  later->setEnabled(false);
  switcher->on = {early, later};
  switcher->off = {doomed};
  switcher->flicker = {flicker};
  Record().clear();
  Frame();
  // Early misses Update but gets LateUpdate, which is a separate pass over the components enabled
  // by then. Doomed loses both, and Flicker's off and on leaves it with one turn, not two.
  EXPECT_EQ(Record(), (Strings{"Update:Switcher", "OnEnable:Early", "OnEnable:Later", "OnDisable:Doomed",
                               "OnDisable:Flicker", "OnEnable:Flicker", "Update:Later", "Update:Flicker",
                               "LateUpdate:Early", "LateUpdate:Later", "LateUpdate:Flicker"}));
  Record().clear();
  Frame();
  EXPECT_EQ(Record(), (Strings{"Update:Early", "Update:Switcher", "Update:Later", "Update:Flicker",
                               "LateUpdate:Early", "LateUpdate:Later", "LateUpdate:Flicker"}));
}

// A scene built from inside an Update frees the old scene's objects at once: the rest of
// that Update step must not reach them, and the new scene's objects start next frame.
TEST_F(EngineTest, SceneBuiltDuringUpdateEndsTheOldScenesUpdatesAtOnce) {
  struct Switcher : Component {
    // This frees the component while its own Update is still running, so nothing of the object may
    // be touched after the call returns.
    void Update() override { Engine::Current().LoadSceneImmediately("New"); }
  };
  Scene("Old", [] {
    GameObject::Create("S")->AddComponent<Switcher>();
    GameObject::Create("After")->AddComponent<Probe>("After")->recordUpdate = true;
  });
  Scene("New", [] { GameObject::Create("N")->AddComponent<Probe>("New")->recordUpdate = true; });
  engine.LoadSceneImmediately("Old");
  Frame();  // Starts; the first Update switches
  // After gets its Start but no Update, because S stands before it and replaces the scene first.
  // New wakes within the load, yet gets neither Start nor LateUpdate in this frame.
  EXPECT_EQ(Record(), (Strings{"Awake:After", "OnEnable:After", "Start:After", "OnDisable:After",
                               "OnDestroy:After", "Awake:New", "OnEnable:New"}));
  Record().clear();
  Frame();
  EXPECT_EQ(Record(), (Strings{"Start:New", "Update:New", "LateUpdate:New"}));
}

TEST_F(EngineTest, ExceptionInCallbackIsLoggedAndFrameGoesOn) {
  struct Thrower : Component {
    void Update() override { throw std::runtime_error("boom"); }
  };
  std::vector<std::string> logs;
  SetLogSink([&](LogLevel, std::string_view t) { logs.emplace_back(t); });
  // T is created before P, so its exception comes before P's turn in the same Update step. Finding
  // Update:P afterwards shows that the step went on to the next component.
  GameObject::Create("T")->AddComponent<Thrower>();
  auto* after = GameObject::Create("P")->AddComponent<Probe>("P");
  after->recordUpdate = true;
  Frame();
  SetLogSink({});
  ASSERT_EQ(logs.size(), 1u);
  EXPECT_NE(logs[0].find("Thrower.Update threw: boom"), std::string::npos) << logs[0];
  EXPECT_NE(std::find(Record().begin(), Record().end(), "Update:P"), Record().end());
}

TEST_F(EngineTest, DestroyIsAppliedAtEndOfFrameAndRefsGoMissing) {
  GameObject* o = GameObject::Create("O");
  auto* p = o->AddComponent<Probe>("O");
  Ref<Probe> ref(p);
  Ref<GameObject> objRef(o);
  Destroy(o);
  EXPECT_TRUE(ref);  // still there for the rest of the frame
  Frame();
  EXPECT_FALSE(ref);
  EXPECT_FALSE(objRef);
  // A ref whose target was destroyed reads as false without counting as unset, which keeps a lost
  // target apart from a reference that was never given one.
  EXPECT_FALSE(ref.unset());
  EXPECT_EQ(Record().back(), "OnDestroy:O");
}

TEST_F(EngineTest, DestroyingComponentLeavesObject) {
  GameObject* o = GameObject::Create("O");
  auto* p = o->AddComponent<Probe>("O");
  Ref<Probe> ref(p);
  Destroy(p);
  Frame();
  EXPECT_FALSE(ref);
  EXPECT_EQ(o->GetComponent<Probe>(), nullptr);
  // Only the component went: the object is still found by its path and is the same one.
  EXPECT_EQ(engine.FindPath("O"), o);
}

TEST_F(EngineTest, DelayedDestroyWaitsForScaledTime) {
  GameObject* o = GameObject::Create("O");
  Ref<GameObject> ref(o);
  Destroy(o, 0.5f);
  // The 0.5 s delay is 30 frames, so the object must outlive 29 and be gone after 31.
  Frame(29);
  EXPECT_TRUE(ref);
  Frame(2);
  EXPECT_FALSE(ref);
}

TEST_F(EngineTest, FindObjectOfTypeFindsLiveActiveComponent) {
  GameObject* a = GameObject::Create("A");
  a->AddComponent<Probe>("A");
  a->SetActive(false);
  // The search passes over components on inactive objects unless its argument is true. That is
  // also why B is returned below although A was made first.
  EXPECT_EQ(FindObjectOfType<Probe>(), nullptr);
  EXPECT_NE(FindObjectOfType<Probe>(true), nullptr);
  auto* b = GameObject::Create("B")->AddComponent<Probe>("B");
  EXPECT_EQ(FindObjectOfType<Probe>(), b);
}

}  // namespace
}  // namespace kl::test
