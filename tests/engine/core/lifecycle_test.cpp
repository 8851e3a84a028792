/*
 * Drives whole frames of a Runtime by hand and compares the journal that Probe components write
 * with the expected order of hooks. Most tests create objects, clear the journal, run a frame and
 * read back what was added, so the place of each clear decides which hooks a test sees. The
 * journal is static and shared by all probes, and modules, routines and scene listeners can write
 * to it too, which puts every stage of a frame into one list. Other tests cover time, lookups,
 * guides and modules that are destroyed before their runtime.
 */
#include <gtest/gtest.h>

#include "core_fixture.h"
#include "engine/core/game_object.h"
#include "engine/core/guides.h"
#include "engine/core/log.h"
#include "engine/core/routine.h"
#include "engine/core/runtime.h"
#include "engine/core/runtime_module.h"

namespace cr::testing {
namespace {

using Journal = std::vector<std::string>;

class LifecycleTest : public CoreTest {};

// The object is switched off before the component is added, because OnCreate waits for the first
// activation. That leaves time to set the label; otherwise the first entries would read
// "probe.OnCreate" and "probe.OnEnable". With `active` false the probe stays without any hook
// call.
Probe& MakeProbe(const std::string& label, bool active = true) {
  GameObject& o = GameObject::Create(label);
  o.SetActive(false);
  Probe& p = o.AddComponent<Probe>();
  p.label = label;
  o.SetActive(active);
  return p;
}

TEST_F(LifecycleTest, OneFrameRunsTheHooksInOrder) {
  MakeProbe("a");
  EXPECT_EQ(Probe::Journal(), (Journal{"a.OnCreate", "a.OnEnable"}));
  Probe::Journal().clear();
  // A frame of exactly one fixed step, so OnPhysicsStep is expected once.
  runtime->Frame(1.0 / 60);
  EXPECT_EQ(Probe::Journal(), (Journal{"a.OnStart", "a.OnPhysicsStep", "a.OnUpdate", "a.OnLateUpdate"}));
  Probe::Journal().clear();
  runtime->Frame(1.0 / 60);
  EXPECT_EQ(Probe::Journal(), (Journal{"a.OnPhysicsStep", "a.OnUpdate", "a.OnLateUpdate"}));
}

/// Writes the module calls into the probes' journal, so one list shows the whole frame.
class StageModule : public RuntimeModule {
 public:
  void BeginFrame() override { Probe::Journal().push_back("module.BeginFrame"); }
  void PhysicsStep(float) override { Probe::Journal().push_back("module.PhysicsStep"); }
  void Render() override { Probe::Journal().push_back("module.Render"); }
  void EndFrame() override { Probe::Journal().push_back("module.EndFrame"); }
  // `alone` goes into the text, so the additive load below has to show up as "module.loaded Next",
  // without "alone".
  void SceneLoaded(Scene& scene, bool alone) override {
    Probe::Journal().push_back((alone ? "module.loaded alone " : "module.loaded ") + scene.name());
  }
};

/// Asks, from inside the frame, for what only takes effect at its end.
class EndOfFrameAsker : public Component {
 public:
  // Cleared after the first request; otherwise each later frame would destroy again and load
  // another copy of the scene.
  GameObject* doomed = nullptr;
  void OnUpdate() override {
    if (!doomed) return;
    Runtime::Current().Destroy(*doomed);
    Runtime::Current().LoadScene("Next", LoadSceneMode::Additive);
    doomed = nullptr;
  }
};

// Waits before its first note, so starting it writes nothing by itself. The probe is held by
// reference across frames and must outlive the routine.
Routine NoteEachFrame(Probe& probe) {
  for (;;) {
    co_await NextFrame{};
    probe.Note("routine");
  }
}

TEST_F(LifecycleTest, OneFramesStagesRunInTheirFixedOrder) {
  WriteAsset("scenes/Next.json",
             R"({"objects": [{"name": "n", "components": [{"type": "Probe", "fields": {"label": "next"}}]}]})");
  StageModule module;
  runtime->AddModule(module);
  runtime->AddSceneLoadedListener(
      [](const std::string& name, LoadSceneMode) { Probe::Journal().push_back("loaded " + name); });
  Probe& a = MakeProbe("a");
  Probe& doomed = MakeProbe("doomed");
  a.StartRoutine(NoteEachFrame(a));
  // Gets the one-time OnStart calls out of the way, so the journal below holds one ordinary frame.
  runtime->Frame(1.0 / 60);
  Probe::Journal().clear();

  // A delay of 0 still means inside the next frame: the entry is expected after OnUpdate, not
  // here.
  a.Invoke("Ping", 0);
  a.gameObject().AddComponent<EndOfFrameAsker>().doomed = &doomed.gameObject();
  runtime->Frame(1.0 / 60);
  const Journal& j = Probe::Journal();
  const Journal stages = {"module.BeginFrame",  "a.OnPhysicsStep", "module.PhysicsStep",
                          "a.OnUpdate",         "a.Ping",          "a.routine",
                          "a.OnLateUpdate",     "module.Render",   "doomed.OnDestroy",
                          "module.loaded Next", "loaded Next",     "module.EndFrame"};
  // Looks only at the first occurrence of each stage, so other entries, such as those of "doomed",
  // may lie between. The comparison allows equality because the first stage may sit at index 0,
  // where `previous` starts.
  std::size_t previous = 0;
  for (const std::string& stage : stages) {
    const auto at = std::find(j.begin(), j.end(), stage);
    ASSERT_NE(at, j.end()) << stage << " did not run";
    const auto index = static_cast<std::size_t>(at - j.begin());
    EXPECT_GE(index, previous) << stage << " ran out of order";
    previous = index;
  }
}

TEST_F(LifecycleTest, AFrameRunWithoutDrawingSkipsOnlyTheRender) {
  StageModule module;
  runtime->AddModule(module);
  MakeProbe("a");
  runtime->Frame(1.0 / 60);
  Probe::Journal().clear();
  // The whole journal is compared, so a stage lost along with the render would fail the test as
  // well.
  runtime->Frame(1.0 / 60, false);
  const Journal expected = {"module.BeginFrame", "a.OnPhysicsStep", "module.PhysicsStep",
                            "a.OnUpdate",        "a.OnLateUpdate",  "module.EndFrame"};
  EXPECT_EQ(Probe::Journal(), expected);
}

TEST_F(LifecycleTest, AFrameCountsTheFixedStepsItRan) {
  // The rows build on each other, because time left over from one frame counts in the next. In
  // steps: 1 runs 1; 0.5 runs 0 and leaves 0.5; 1.5 + 0.5 runs 2; 3 runs 3. Reordering them
  // changes the expected counts.
  const std::pair<double, int> rows[] = {{1.0 / 60, 1}, {0.5 / 60, 0}, {1.5 / 60, 2}, {3.0 / 60, 3}};
  for (const auto& [length, steps] : rows) {
    runtime->Frame(length);
    EXPECT_EQ(Time::fixedStepsThisFrame(), steps) << length * 60 << " steps long";
  }
}

TEST_F(LifecycleTest, LateUpdatesFollowAllUpdates) {
  MakeProbe("a");
  MakeProbe("b");
  runtime->Frame(1.0 / 60);
  Journal updates;
  // "Update" matches both OnUpdate and OnLateUpdate and leaves out the create, enable, start and
  // physics entries.
  for (const auto& e : Probe::Journal())
    if (e.find("Update") != std::string::npos) updates.push_back(e);
  EXPECT_EQ(updates, (Journal{"a.OnUpdate", "b.OnUpdate", "a.OnLateUpdate", "b.OnLateUpdate"}));
}

// Makes one new probe from inside a hook: "child" in OnStart, or "late" in the first OnUpdate when
// `inStart` is false.
class Spawner : public Component {
 public:
  bool inStart = true;
  void OnStart() override {
    if (inStart) MakeProbe("child");
  }
  void OnUpdate() override {
    if (!inStart && !spawned) {
      spawned = true;
      MakeProbe("late");
    }
  }
  bool spawned = false;
};

TEST_F(LifecycleTest, ObjectsSpawnedDuringStartStartBeforeAnyUpdate) {
  GameObject::Create("spawner").AddComponent<Spawner>();
  MakeProbe("a");
  runtime->Frame(1.0 / 60);
  const Journal& j = Probe::Journal();
  auto at = [&](const std::string& e) { return std::find(j.begin(), j.end(), e) - j.begin(); };
  // `at` gives j.size() for a missing entry, so this line proves that the start was recorded
  // before its index is compared with others.
  ASSERT_LT(at("child.OnStart"), static_cast<long>(j.size()));
  EXPECT_LT(at("child.OnStart"), at("a.OnPhysicsStep"));
  EXPECT_LT(at("child.OnStart"), at("child.OnUpdate"));
  EXPECT_LT(at("a.OnStart"), at("a.OnUpdate"));
}

TEST_F(LifecycleTest, ObjectsSpawnedDuringUpdateStartNextFrameBeforeTheirFirstUpdate) {
  // Setting the flag after AddComponent is early enough, since OnStart does not run until the
  // frame below.
  GameObject::Create("spawner").AddComponent<Spawner>().inStart = false;
  runtime->Frame(1.0 / 60);
  // Creation and enabling happen at once inside the spawning update; start and all per-frame hooks
  // wait.
  EXPECT_EQ(Entries("late."), (Journal{"late.OnCreate", "late.OnEnable"}));
  Probe::Journal().clear();
  runtime->Frame(1.0 / 60);
  EXPECT_EQ(Entries("late."), (Journal{"late.OnStart", "late.OnPhysicsStep", "late.OnUpdate", "late.OnLateUpdate"}));
}

TEST_F(LifecycleTest, DisabledComponentsAndInactiveObjectsGetNoUpdates) {
  Probe& off = MakeProbe("off");
  // Disabled before any frame has run, so OnEnable is already in the journal but OnStart is still
  // owed.
  off.SetEnabled(false);
  Probe& hidden = MakeProbe("hidden", false);
  runtime->RunFrames(2);
  EXPECT_EQ(Entries("off."), (Journal{"off.OnCreate", "off.OnEnable", "off.OnDisable"}));
  EXPECT_TRUE(Entries("hidden.").empty()) << "OnCreate waits for the first activation";

  Probe::Journal().clear();
  hidden.gameObject().SetActive(true);
  off.SetEnabled(true);
  runtime->Frame(1.0 / 60);
  EXPECT_EQ(Entries("hidden."), (Journal{"hidden.OnCreate", "hidden.OnEnable", "hidden.OnStart", "hidden.OnPhysicsStep",
                                         "hidden.OnUpdate", "hidden.OnLateUpdate"}));
  EXPECT_EQ(Entries("off.")[1], "off.OnStart") << "start comes on first enable";
}

TEST_F(LifecycleTest, DeactivatingAParentSilencesItsChildren) {
  GameObject& parent = GameObject::Create("parent");
  Probe& child = MakeProbe("child");
  child.transform().SetParent(&parent.transform());
  // Uses up the child's OnStart, so the list after reactivation can show that it does not come
  // again.
  runtime->Frame(1.0 / 60);
  parent.SetActive(false);
  // The child's own flag stays true and only the combined state changes, so reactivating the
  // parent is enough to bring the child back.
  EXPECT_FALSE(child.gameObject().activeInHierarchy());
  EXPECT_TRUE(child.gameObject().activeSelf());
  Probe::Journal().clear();
  runtime->Frame(1.0 / 60);
  EXPECT_TRUE(Probe::Journal().empty());
  parent.SetActive(true);
  runtime->Frame(1.0 / 60);
  EXPECT_EQ(Entries("child."),
            (Journal{"child.OnEnable", "child.OnPhysicsStep", "child.OnUpdate", "child.OnLateUpdate"}))
      << "no second start";
}

class Thrower : public Component {
 public:
  void OnUpdate() override { throw std::runtime_error("Game Manager required"); }
};

TEST_F(LifecycleTest, AnErrorInOneHookIsLoggedAndTheFrameGoesOn) {
  LogCapture log;
  // Created before "good", so its exception comes first in the update order and would keep "good"
  // from its hooks if it escaped.
  GameObject::Create("bad").AddComponent<Thrower>();
  MakeProbe("good");
  runtime->Frame(1.0 / 60);
  EXPECT_TRUE(log.Contains("Game Manager required"));
  EXPECT_TRUE(log.Contains("bad"));
  EXPECT_EQ(Entries("good.OnLateUpdate").size(), 1u);
}

TEST_F(LifecycleTest, DestroyTakesEffectAtTheEndOfTheFrame) {
  class Killer : public Component {
   public:
    GameObject* victim = nullptr;
    bool seenAfterDestroy = false;
    void OnUpdate() override {
      if (!victim) return;
      // The lookup right after this call still finds the victim, because the object remains in the
      // scene until the frame ends.
      Destroy(*victim);
      seenAfterDestroy = GameObject::Find("victim") != nullptr;
      victim = nullptr;
    }
  };
  Probe& victim = MakeProbe("victim");
  Probe& child = MakeProbe("victim-child");
  child.transform().SetParent(&victim.transform());
  runtime->Frame(1.0 / 60);
  auto& killer = GameObject::Create("killer").AddComponent<Killer>();
  killer.victim = &victim.gameObject();
  // Tells after the frame whether the probe is gone. `victim` and `child` are plain references and
  // must not be used once that frame has run, so the checks go by this ref, names and the journal.
  ObjectRef<Probe> ref(victim);
  Probe::Journal().clear();
  runtime->Frame(1.0 / 60);
  EXPECT_TRUE(killer.seenAfterDestroy);
  EXPECT_FALSE(ref);
  EXPECT_EQ(GameObject::Find("victim"), nullptr);
  EXPECT_EQ(GameObject::Find("victim-child"), nullptr);
  EXPECT_EQ(Entries("victim.OnLateUpdate").size(), 1u) << "the frame finishes before the object goes";
  EXPECT_EQ(Entries("victim.OnDestroy").size(), 1u);
  EXPECT_EQ(Entries("victim-child.OnDestroy").size(), 1u);
}

TEST_F(LifecycleTest, DestroyingAComponentLeavesTheObject) {
  Probe& p = MakeProbe("p");
  GameObject& o = p.gameObject();
  runtime->Frame(1.0 / 60);
  // Called between frames, so the component is expected to be gone at once, with no frame run
  // before the lookup.
  Destroy(p);
  EXPECT_EQ(o.GetComponent<Probe>(), nullptr);
  EXPECT_EQ(GameObject::Find("p"), &o);
  Probe::Journal().clear();
  runtime->Frame(1.0 / 60);
  EXPECT_TRUE(Probe::Journal().empty());
}

TEST_F(LifecycleTest, TimeAdvancesByTheFixedStepHeadless) {
  runtime->RunFrames(60);
  // Sixty steps of 1/60 s add up to 1 s; the tolerance absorbs rounding in the sum.
  EXPECT_NEAR(Time::time(), 1.0f, 1e-5f);
  EXPECT_FLOAT_EQ(Time::deltaTime(), 1.0f / 60);
  EXPECT_EQ(Time::frameCount(), 60);
}

TEST_F(LifecycleTest, LookupsFindActiveObjectsByNameTagPathAndType) {
  GameObject& root = GameObject::Create("Root");
  GameObject& wheel = GameObject::Create("frontWheel");
  wheel.transform().SetParent(&root.transform());
  wheel.tag = "Player";
  wheel.AddComponent<Quiet>();
  GameObject& hidden = GameObject::Create("hidden");
  // Shares the wheel's tag, so the single result below shows that inactive objects are filtered
  // out.
  hidden.tag = "Player";
  hidden.SetActive(false);

  EXPECT_EQ(GameObject::Find("frontWheel"), &wheel);
  EXPECT_EQ(GameObject::Find("Root/frontWheel"), &wheel);
  EXPECT_EQ(GameObject::Find("hidden"), nullptr);
  EXPECT_EQ(GameObject::FindWithTag("Player"), &wheel);
  EXPECT_EQ(GameObject::FindGameObjectsWithTag("Player").size(), 1u);
  EXPECT_EQ(runtime->FindObjectOfType<Quiet>(), wheel.GetComponent<Quiet>());
  EXPECT_EQ(root.GetComponentInChildren<Quiet>(), wheel.GetComponent<Quiet>());
  // The upward search begins at the object itself; the root above it has no Quiet.
  EXPECT_EQ(wheel.GetComponentInParent<Quiet>(), wheel.GetComponent<Quiet>());
  // The lookup by type name stays on the object and does not go down to the wheel.
  EXPECT_EQ(root.GetComponent("Quiet"), nullptr);
  EXPECT_EQ(wheel.GetComponent("Quiet"), wheel.GetComponent<Quiet>());
}

}  // namespace
}  // namespace cr::testing

namespace cr::testing {
namespace {

class CountingModule : public RuntimeModule {
 public:
  explicit CountingModule(int& frames) : frames_(frames) {}
  void BeginFrame() override { ++frames_; }

 private:
  // Refers to a counter outside the module, so the count can still be read after the module is
  // destroyed.
  int& frames_;
};

TEST_F(LifecycleTest, AModuleGoneBeforeItsRuntimeIsNoLongerCalled) {
  int frames = 0;
  auto module = std::make_unique<CountingModule>(frames);
  runtime->AddModule(*module);
  runtime->Frame(1.0 / 60);
  // The runtime held only a reference to the module and is still alive here. Three more frames
  // must leave the count at 1.
  module.reset();
  runtime->RunFrames(3);
  EXPECT_EQ(frames, 1);
}

/// Draws one line where a tool asks for guides.
class Surveyor : public Component {
 public:
  void OnDrawGuides(Guides& guides) override { guides.AddLine({0, 0, 0}, {1, 0, 0}, {1, 0, 0, 1}); }
};

TEST_F(LifecycleTest, GuidesComeFromEnabledComponentsOfActiveObjects) {
  GameObject::Create("Shown").AddComponent<Surveyor>();
  GameObject& hidden = GameObject::Create("Hidden");
  hidden.AddComponent<Surveyor>();
  hidden.SetActive(false);
  // Three surveyors exist, one on an inactive object and one disabled itself, so a single line can
  // only come from "Shown".
  GameObject::Create("Switched off").AddComponent<Surveyor>().SetEnabled(false);
  Guides guides;
  runtime->CollectGuides(guides);
  EXPECT_EQ(guides.lines.size(), 1u);
}

}  // namespace
}  // namespace cr::testing
