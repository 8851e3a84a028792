#pragma once

namespace cr {

// The ranges the physics components take from scene files (the loader refuses a file outside
// them, naming the field). Box2D works in floats and asserts when a mass or an inertia overflows
// or vanishes; within these, a shape's mass and inertia stay far inside a float.

/// Metres: radii, sizes, offsets, outline points and joint anchors, in the object's local units.
inline constexpr float kMaxPhysicsLength = 1e4f;
/// kg/m², a collider's density.
inline constexpr float kMaxDensity = 1e4f;
/// Kilograms, a body's mass set by hand.
inline constexpr float kMaxMass = 1e6f;
/// Metres from the body in the world, after every scale above a collider: a shape reaching
/// farther is left out (a warning says so), whatever set it.
inline constexpr float kMaxShapeReach = 1e6f;

}  // namespace cr
