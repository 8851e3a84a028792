#pragma once

namespace cr {

class Scene;

/// An engine service plugged into the frame (input, physics, rendering, audio). Each call says
/// where in the frame it runs.
class RuntimeModule {
 public:
  virtual ~RuntimeModule() = default;
  /// First thing in a frame: poll devices.
  virtual void BeginFrame() {}
  /// Once per fixed step, after every component's OnPhysicsStep: step the world, dispatch
  /// contacts and write poses back.
  virtual void PhysicsStep(float /*fixedDeltaTime*/) {}
  /// After late updates: draw the frame.
  virtual void Render() {}
  /// Before a scene's objects are freed (single load or unload).
  virtual void SceneUnloading(Scene& /*scene*/) {}
};

}  // namespace cr
