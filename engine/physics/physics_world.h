#pragma once
#include <memory>

#include "engine/core/runtime_module.h"
#include "engine/math/types.h"

namespace cr {

class Runtime;

namespace physics_detail {
class WorldImpl;
}

/// The one Box2D world of a runtime. Add it with `runtime.AddModule(world)` before objects with
/// physics components are made; declare it after the runtime so that it is destroyed first (it then
/// takes itself out of the runtime).
///
/// Each fixed step, after every component's OnPhysicsStep: bodies, fixtures and joints of newly
/// enabled components are made (in the order the components were enabled, so runs repeat exactly);
/// field changes and transforms that code moved are applied; the world steps; contacts and
/// triggers are dispatched; dynamic and kinematic bodies write their poses back to their transforms.
class PhysicsWorld : public RuntimeModule {
 public:
  PhysicsWorld();
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  /// The world serving the current runtime (the one made while it was current), or null.
  static PhysicsWorld* Current();

  /// Metres per second squared; (0, −9.81) by default.
  Vec2 gravity() const;
  void SetGravity(Vec2 acceleration);

  /// Solver iterations per step.
  int velocityIterations = 8;
  int positionIterations = 3;

  void PhysicsStep(float fixedDeltaTime) override;
  /// Steps Box2D alone (no syncing, contacts or write-back): how benchmarks weigh the engine's
  /// own cost against the library's on the very same bodies.
  void StepBox2DOnly(float fixedDeltaTime);
  void SceneUnloading(Scene& scene) override;

 private:
  friend class physics_detail::WorldImpl;
  Runtime* runtime_ = nullptr;
  std::unique_ptr<physics_detail::WorldImpl> impl_;
};

}  // namespace cr
