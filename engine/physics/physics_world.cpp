#include "engine/physics/physics_world.h"

#include <box2d/box2d.h>

#include "engine/core/runtime.h"
#include "engine/physics/world_impl.h"

namespace cr {

PhysicsWorld::PhysicsWorld()
    : runtime_(Runtime::HasCurrent() ? &Runtime::Current() : nullptr),
      impl_(std::make_unique<physics_detail::WorldImpl>(*this)) {}

PhysicsWorld::~PhysicsWorld() {
  // Only while that runtime is still the current one: a runtime destroyed first has no modules left to call.
  if (runtime_ && Runtime::HasCurrent() && &Runtime::Current() == runtime_) runtime_->RemoveModule(*this);
}

PhysicsWorld* PhysicsWorld::Current() {
  physics_detail::WorldImpl* world = physics_detail::WorldImpl::Current();
  return world ? &world->owner() : nullptr;
}

Vec2 PhysicsWorld::gravity() const { return physics_detail::FromB2(impl_->world().GetGravity()); }

void PhysicsWorld::SetGravity(Vec2 acceleration) { impl_->world().SetGravity(physics_detail::ToB2(acceleration)); }

void PhysicsWorld::PhysicsStep(float fixedDeltaTime) { impl_->Step(fixedDeltaTime); }

void PhysicsWorld::SceneUnloading(Scene& scene) { impl_->Unload(scene); }

}  // namespace cr
