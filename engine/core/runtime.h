#pragma once
#include <any>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/async_signal.h"
#include "engine/core/hooks.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/math/types.h"

namespace cr {

class GameObject;
class RuntimeModule;
class SceneLoader;
struct Guides;

enum class LoadSceneMode { Single, Additive };

struct RuntimeOptions {
  /// Folder holding scenes/ and templates/.
  std::filesystem::path assetsDir = "assets";
  double fixedDeltaTime = 1.0 / 60.0;
  /// Frames that take longer are clamped to this much game time (avoids a physics spiral).
  double maximumDeltaTime = 1.0 / 3.0;
};

/// The main loop: owns the scenes, the clocks, the per-hook schedules and the deferral queues
/// (starts, delayed calls, routines, destroys, scene loads). One runtime is current at a time;
/// the static lookups (GameObject::Find, Time, ...) read it.
class Runtime {
 public:
  explicit Runtime(RuntimeOptions options = {});
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  static Runtime& Current();
  static bool HasCurrent();

  /// One frame of `deltaTime` seconds (a main loop that keeps replays exact: the fixed step);
  /// `draw` false skips the modules' Render, for a frame the loop catches up on.
  void Frame(double deltaTime, bool draw = true);
  /// `count` headless frames.
  void RunFrames(int count);

  void AddModule(RuntimeModule& module);
  void RemoveModule(RuntimeModule& module);
  const RuntimeOptions& options() const { return options_; }
  Clock& clock() { return clock_; }
  SceneLoader& loader() { return *loader_; }

  // --- scenes --------------------------------------------------------------------------------
  /// Requests a load; it happens at the end of the frame (at once when called outside a frame).
  /// A bad scene file is reported and nothing changes.
  void LoadScene(std::string name, LoadSceneMode mode = LoadSceneMode::Single);
  /// Unloads a loaded scene at the end of the frame; the signal completes when it is gone.
  AsyncSignalPtr UnloadSceneAsync(std::string name);
  const std::string& ActiveSceneName() const;
  Scene* ActiveScene() const { return active_; }
  /// Loaded scenes, not counting the one that holds surviving objects.
  int SceneCount() const { return static_cast<int>(scenes_.size()); }
  Scene& GetSceneAt(int index) const { return *scenes_.at(static_cast<std::size_t>(index)); }
  Scene* FindScene(std::string_view name) const;
  /// Moves `object`'s root (and so its hierarchy) to the scene that survives single loads.
  void DontDestroyOnLoad(GameObject& object);
  /// Called after each scene load with the scene's name and mode.
  void AddSceneLoadedListener(std::function<void(const std::string&, LoadSceneMode)> listener);

  // --- objects -------------------------------------------------------------------------------
  /// Destroys the object (with its children) or component at the end of the frame, or after
  /// `delay` seconds of game time.
  void Destroy(GameObject& object, float delay = 0);
  void Destroy(Component& component, float delay = 0);
  /// Visits every object of every loaded scene (surviving ones last) until `visit` returns true.
  void VisitObjects(const std::function<bool(GameObject&)>& visit) const;
  template <class T>
  T* FindObjectOfType() const {
    T* found = nullptr;
    VisitObjects([&](auto& o) {
      if (o.activeInHierarchy()) found = o.template GetComponent<T>();
      return found != nullptr;
    });
    return found;
  }
  template <class T>
  std::vector<T*> FindObjectsOfType() const {
    std::vector<T*> found;
    VisitObjects([&](auto& o) {
      if (o.activeInHierarchy())
        for (T* t : o.template GetComponents<T>()) found.push_back(t);
      return false;
    });
    return found;
  }
  /// True when an active object other than `self`'s, not being destroyed, has a T: how a
  /// scene-surviving singleton notices that it is the second copy.
  template <class T>
  bool HasAnother(const T& self) const {
    bool found = false;
    VisitObjects([&](auto& o) {
      if (!o.activeInHierarchy() || o.IsDestroying()) return false;
      for (T* t : o.template GetComponents<T>()) found = found || t != &self;
      return found;
    });
    return found;
  }
  /// For a scene-surviving singleton as it is created: when another copy is loaded already, `self`'s
  /// object is deactivated at once, so no lookup by type, tag or name finds it from here on and none
  /// of its other components starts, and it is destroyed at the end of the frame. True then.
  template <class T>
  bool DiscardSecondCopy(T& self) {
    if (!HasAnother(self)) return false;
    self.gameObject().SetActive(false);
    Destroy(self.gameObject());
    return true;
  }
  /// Spawns the template "name" (assets/templates/<name>.json) into the active scene.
  GameObject* Spawn(std::string_view templateName, Vec3 position, Quat rotation = Quat(1, 0, 0, 0));

  // --- application ----------------------------------------------------------------------------
  void NotifyFocusChanged(bool hasFocus);
  /// Asks every active component for its guides (OnDrawGuides).
  void CollectGuides(Guides& guides);
  void RequestQuit() { quitRequested_ = true; }
  bool QuitRequested() const { return quitRequested_; }
  int targetFrameRate() const { return targetFrameRate_; }
  void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }
  bool InFrame() const { return inFrame_; }

 private:
  friend class GameObject;
  friend class Component;
  friend class Transform;
  friend class SceneBuilder;

  struct HookList {
    std::vector<Component*> items;
    bool dirty = false;
    int running = 0;
  };
  struct DelayedCall {
    std::weak_ptr<const void> life;
    Component* target;
    std::string method;
    double due;
    double repeat;  // 0: once
    unsigned long long order;
  };
  struct RunningRoutine {
    RoutineId id;
    Component* owner;
    std::weak_ptr<const void> life;
    Routine::Handle handle;
  };
  struct TimedDestroy {
    std::weak_ptr<const void> life;
    Object* target;
    bool isObject;
    double due;
  };
  struct SceneRequest {
    std::string name;
    bool unload;
    LoadSceneMode mode;
    AsyncSignalPtr done;
  };

  /// Held while the runtime itself calls out (loading, activating); destroys and loads asked for
  /// meanwhile wait until the outermost scope ends, or until the end of the frame inside one.
  class DeferScope {
   public:
    explicit DeferScope(Runtime& runtime) : runtime_(runtime) { ++runtime_.deferDepth_; }
    ~DeferScope();
    DeferScope(const DeferScope&) = delete;
    DeferScope& operator=(const DeferScope&) = delete;

   private:
    Runtime& runtime_;
  };
  bool Deferring() const { return inFrame_ || deferDepth_ > 0; }

  // lifecycle
  void Register(GameObject& object, Scene& scene);
  void GoLive(const std::vector<GameObject*>& objects);
  void ActivationChanged(GameObject& object);
  /// Sets activeInHierarchy under `object` and lists the objects whose state changed.
  void CollectActivation(GameObject& object, bool parentActive);
  void ComponentActivation(Component& component);
  void QueueStart(Component& component);
  void Schedule(Component& component);
  void Unschedule(Component& component);
  void RunPendingStarts();
  void RunList(ScheduledHook hook, void (Component::*call)(), const char* name);
  void Compact(HookList& list, ScheduledHook hook);

  // deferred work
  void AddDelayedCall(Component& target, std::string method, float delay, float repeat);
  void CancelDelayedCalls(const Component& target, std::string_view method);
  bool HasDelayedCall(const Component& target, std::string_view method) const;
  void RunDueCalls();
  RoutineId StartRoutine(Component& owner, Routine routine);
  void StopRoutines(const Component& owner, RoutineId id);
  void ResumeRoutines();
  bool StepRoutine(RunningRoutine& routine);
  void FlushDestroys();
  void DestroyNow(GameObject& object);
  void DestroyNow(Component& component);
  void FreeObject(GameObject& object);
  void ProcessSceneRequests();
  void ApplySceneRequest(SceneRequest& request);
  void UnloadScene(Scene& scene);
  Scene& DefaultScene();
  void MoveToScene(GameObject& object, Scene& scene);

  RuntimeOptions options_;
  Clock clock_;
  std::unique_ptr<SceneLoader> loader_;
  std::vector<RuntimeModule*> modules_;
  std::vector<std::unique_ptr<Scene>> scenes_;
  std::unique_ptr<Scene> surviving_;
  Scene* active_ = nullptr;
  std::vector<std::function<void(const std::string&, LoadSceneMode)>> sceneListeners_;

  HookList lists_[kScheduledHookCount];
  std::vector<Component*> pendingStarts_;
  std::vector<GameObject*> activationChanges_;
  std::vector<DelayedCall> delayedCalls_;
  std::vector<DelayedCall> dueCalls_;
  unsigned long long delayedOrder_ = 0;
  std::vector<RunningRoutine> routines_;
  RoutineId nextRoutineId_ = 1;
  std::vector<Object*> destroyQueue_;
  std::vector<std::weak_ptr<const void>> destroyLives_;
  RoutineId runningRoutine_ = 0;
  RoutineId stoppedRoutine_ = 0;
  std::vector<TimedDestroy> timedDestroys_;
  std::vector<SceneRequest> sceneRequests_;
  double physicsAccumulator_ = 0;
  bool inFrame_ = false;
  int deferDepth_ = 0;
  bool quitRequested_ = false;
  int targetFrameRate_ = 60;
  Runtime* previous_ = nullptr;
};

/// Shorthands for the current runtime.
inline void Destroy(GameObject& object, float delay = 0) { Runtime::Current().Destroy(object, delay); }
inline void Destroy(Component& component, float delay = 0) { Runtime::Current().Destroy(component, delay); }
inline void DontDestroyOnLoad(GameObject& object) { Runtime::Current().DontDestroyOnLoad(object); }

}  // namespace cr
