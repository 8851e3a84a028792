/*
 * Thin front of the engine's Box2D world: calls go to a WorldImpl, which does the work. The
 * runtime current at construction is remembered, and Current() later finds the world by it.
 */
#include "engine/physics/physics_world.h"

#include <box2d/box2d.h>

#include "engine/core/runtime.h"
#include "engine/physics/world_impl.h"

namespace cr {

PhysicsWorld::PhysicsWorld()
    : runtime_(Runtime::HasCurrent() ? &Runtime::Current() : nullptr),
      impl_(std::make_unique<physics_detail::WorldImpl>(*this)) {}

// Defined here because unique_ptr needs the complete WorldImpl to delete it.
PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld* PhysicsWorld::Current() {
  physics_detail::WorldImpl* world = physics_detail::WorldImpl::Current();
  return world ? &world->owner() : nullptr;
}

Vec2 PhysicsWorld::gravity() const { return physics_detail::FromB2(impl_->world().GetGravity()); }

void PhysicsWorld::SetGravity(Vec2 acceleration) { impl_->world().SetGravity(physics_detail::ToB2(acceleration)); }

void PhysicsWorld::PhysicsStep(float fixedDeltaTime) { impl_->Step(fixedDeltaTime); }

// Nothing pending is made and no field changes reach the bodies.
void PhysicsWorld::StepBox2DOnly(float fixedDeltaTime) {
  impl_->world().Step(fixedDeltaTime, velocityIterations, positionIterations);
}

void PhysicsWorld::SceneUnloading(Scene& scene) { impl_->Unload(scene); }

}  // namespace cr
