#pragma once

namespace cr {

class Runtime;
class Scene;

/// An engine service plugged into the frame (input, physics, rendering, audio). Each call says
/// where in the frame it runs.
class RuntimeModule {
 public:
  RuntimeModule() = default;
  RuntimeModule(const RuntimeModule&) = delete;
  RuntimeModule& operator=(const RuntimeModule&) = delete;
  /// Takes itself out of the runtime it was added to, so either may go first.
  virtual ~RuntimeModule();
  /// First thing in a frame: poll devices.
  virtual void BeginFrame() {}
  /// Once per fixed step, after every component's OnPhysicsStep: step the world, dispatch
  /// contacts and write poses back.
  virtual void PhysicsStep(float /*fixedDeltaTime*/) {}
  /// After late updates: draw the frame (skipped in a frame run without drawing).
  virtual void Render() {}
  /// Last thing in a frame, after its destroys and scene loads: the frame's state is final.
  virtual void EndFrame() {}
  /// Before a scene's objects are freed (single load or unload).
  virtual void SceneUnloading(Scene& /*scene*/) {}
  /// After a loaded scene's objects went live; `alone` when it replaced the others (a single load).
  virtual void SceneLoaded(Scene& /*scene*/, bool /*alone*/) {}

 private:
  friend class Runtime;
  Runtime* runtime_ = nullptr;
};

}  // namespace cr
