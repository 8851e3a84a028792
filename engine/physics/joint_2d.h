#pragma once
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/math/types.h"

class b2Body;
class b2Joint;
class b2World;

namespace cr {

class Rigidbody2D;

namespace physics_detail {
class WorldImpl;
}

/// A joint motor's settings: speed (degrees/s for turning joints, m/s for sliders) and the largest
/// torque (N·m; force in N for sliders) it may use to keep that speed.
struct JointMotor2D {
  CR_STRUCT(JointMotor2D);

  float motorSpeed = 0.0f;
  float maxMotorTorque = 10000.0f;
};

/// Where a slider stands against its limits.
enum class JointLimitState2D { Inactive, LowerLimit, UpperLimit, EqualLimits };

/// A joint between this object's Rigidbody2D and `connectedBody` (or the world), with a motor. It is
/// made once both bodies exist and remade when its anchors, axis or connected body change; motor,
/// limit and spring settings apply at once through the setters, or before the next step when the
/// fields are written directly.
class Joint2D : public Component {
 public:
  CR_COMPONENT(Joint2D, Component);

  // Scene fields.
  /// The other body; none joins this body to the world.
  ObjectRef<Rigidbody2D> connectedBody;
  /// Anchor in this body's frame (metres, not scaled).
  Vec2 anchor{0, 0};
  /// Anchor in the connected body's frame, or in the world without one.
  Vec2 connectedAnchor{0, 0};
  /// Puts `connectedAnchor` where `anchor` is when the joint is made.
  bool autoConfigureConnectedAnchor = true;
  /// Whether the two joined bodies collide with each other.
  bool enableCollision = false;
  bool useMotor = false;
  JointMotor2D motor;

  ~Joint2D() override;
  void OnEnable() override;
  void OnDisable() override;

  /// Sets the motor and switches it on.
  void SetMotor(JointMotor2D settings);
  void SetUseMotor(bool on);

 protected:
  Joint2D() = default;
  /// Makes the Box2D joint; the anchors are in each body's own frame.
  virtual b2Joint* Create(b2World& world, b2Body& own, b2Body& other, Vec2 ownAnchor, Vec2 otherAnchor) const = 0;
  /// Pushes motor, limits and springs to the joint (each step; Box2D ignores values it already has).
  virtual void Apply() = 0;
  /// The axis angle in degrees, for joints that have one.
  virtual float AxisAngle() const { return 0.0f; }
  /// Apply() now when the joint exists and the world is unlocked.
  void ApplyNow();

  b2Joint* joint_ = nullptr;

 private:
  friend class physics_detail::WorldImpl;
  struct Structure {
    const Rigidbody2D* connected;
    Vec2 anchor;
    Vec2 connectedAnchor;
    bool autoConfigure;
    bool collide;
    float axis;
    bool operator==(const Structure&) const = default;
  };
  Structure CurrentStructure() const;
  void TryCreate();
  void DestroyJoint();
  bool UsesBody(const b2Body* body) const;

  physics_detail::WorldImpl* world_ = nullptr;
  Structure built_{};
  bool reportedMissingBody_ = false;
};

}  // namespace cr
