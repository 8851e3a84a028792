#pragma once
#include <cstdint>
#include <optional>

#include "engine/core/component.h"
#include "engine/math/types.h"

class b2Body;

namespace cr {

class Collider2D;
class Joint2D;

namespace physics_detail {
class WorldImpl;
}

/// Dynamic bodies are moved by gravity, forces and contacts; kinematic ones only by their velocity
/// (and MovePosition); static ones not at all.
enum class RigidbodyType2D { Dynamic, Kinematic, Static };

/// How AddForce / AddTorque apply their amount: over the step (N, N·m) or at once (N·s, kg·m²/s).
enum class ForceMode2D { Force, Impulse };

/// A Box2D body for this object. Colliders on the object and on its children (down to the next
/// Rigidbody2D) become its fixtures. The body is made at the next physics step, or at once by the first
/// call below that needs it. Fields changed directly apply before the next step; the setters apply at
/// once. Moving the transform from code teleports the body before the next step (children with their
/// own bodies follow their parent the same way); dynamic and kinematic bodies write their pose back
/// after each step (x, y and the rotation about z; z is kept).
class Rigidbody2D : public Component {
 public:
  CR_COMPONENT(Rigidbody2D, Component);

  // Scene fields.
  RigidbodyType2D bodyType = RigidbodyType2D::Dynamic;
  /// Kilograms; used when `useAutoMass` is off.
  float mass = 1.0f;
  /// Mass from the colliders' densities and areas.
  bool useAutoMass = true;
  /// Centre of mass in the body's local frame; used when `useAutoCenterOfMass` is off.
  Vec2 centerOfMass{0, 0};
  /// Centre of mass from the colliders' shapes.
  bool useAutoCenterOfMass = true;
  float gravityScale = 1.0f;
  float linearDamping = 0.0f;
  float angularDamping = 0.05f;
  bool fixedRotation = false;
  /// Continuous collision against other dynamic bodies too (small fast bodies).
  bool bullet = false;
  /// Off takes the body out of the simulation (no motion, no contacts); it keeps its state.
  bool simulated = true;

  Rigidbody2D() = default;
  ~Rigidbody2D() override;
  void OnEnable() override;
  void OnDisable() override;

  /// Metres per second.
  Vec2 velocity() const;
  void SetVelocity(Vec2 metresPerSecond);
  /// Degrees per second, counter-clockwise positive.
  float angularVelocity() const;
  void SetAngularVelocity(float degreesPerSecond);
  /// The body's origin (its object's position) in world space.
  Vec2 position() const;
  /// Degrees counter-clockwise, not wrapped (several turns read past 360).
  float rotation() const;
  Vec2 worldCenterOfMass() const;
  /// Kilograms as the body has them (from the colliders with `useAutoMass`); 0 before it exists.
  float currentMass() const;
  /// Rotational inertia about the centre of mass, kg·m²; 0 before the body exists.
  float inertia() const;
  /// Sets `centerOfMass` (local) and turns the automatic centre off.
  void SetCenterOfMass(Vec2 localCentre);

  bool IsAwake() const;
  void WakeUp();
  /// Puts the body to sleep. Box2D zeroes a sleeping body's velocities: save them first if they
  /// are to be restored after WakeUp.
  void Sleep();

  void AddForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
  /// At a world point, so it may also turn the body.
  void AddForceAtPosition(Vec2 force, Vec2 worldPoint, ForceMode2D mode = ForceMode2D::Force);
  void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);
  /// AddForce(impulse, Impulse).
  void AddImpulse(Vec2 impulse);
  /// Passed to Box2D as it is (kg·m²/s), counter-clockwise positive.
  void AddAngularImpulse(float impulse);

  /// Moves the body to `target` during the next step by giving it the velocity that gets it there,
  /// so it carries what rests on it; the velocity is restored after the step. A body moves at most
  /// 2 m per step: a kinematic body keeps going towards a farther target over the next steps.
  void MovePosition(Vec2 target);
  /// As MovePosition, for the rotation (degrees, on the same unwrapped scale as rotation()).
  void MoveRotation(float degrees);

  /// Changes the type (at once, or before the next step while the world is locked). Box2D keeps the
  /// velocity when a body becomes kinematic and ends its contacts.
  void SetBodyType(RigidbodyType2D type);
  bool isKinematic() const { return bodyType == RigidbodyType2D::Kinematic; }
  /// Kinematic (true) or dynamic (false).
  void SetKinematic(bool kinematic);
  void SetSimulated(bool on);

 private:
  friend class physics_detail::WorldImpl;
  friend class Collider2D;
  friend class Joint2D;
  struct Settings {
    RigidbodyType2D bodyType;
    float mass;
    bool useAutoMass;
    Vec2 centerOfMass;
    bool useAutoCenterOfMass;
    float gravityScale;
    float linearDamping;
    float angularDamping;
    bool fixedRotation;
    bool bullet;
    bool simulated;
    bool operator==(const Settings&) const = default;
  };
  Settings CurrentSettings() const;
  /// Makes the body now if it is pending; false when there is none (no world, disabled).
  bool EnsureBody();
  void CreateBody();
  /// Pushes changed fields to the body.
  void ApplySettings();
  /// ApplySettings() now when the body exists and the world is unlocked.
  void ApplyNow();
  void MarkMassDirty();
  void ApplyMass();
  void BeforeStep(float dt);
  void AfterStep();
  bool NeedsWriteBack() const;
  void WriteBack();

  physics_detail::WorldImpl* world_ = nullptr;
  b2Body* body_ = nullptr;
  Settings applied_{};
  bool massDirty_ = false;
  std::optional<Vec2> moveTarget_;
  std::optional<float> rotationTarget_;
  bool moveContinues_ = false;
  bool turnContinues_ = false;
  std::optional<Vec2> velocityBeforeMove_;
  std::optional<float> spinBeforeMove_;
  // The transform pose last written or followed, to tell moves made by code.
  Vec3 recordedPosition_{0, 0, 0};
  Quat recordedRotation_{1, 0, 0, 0};
  // The body pose last seen, to tell which bodies the step moved.
  Vec2 lastBodyPosition_{0, 0};
  float lastBodyAngle_ = 0;
  std::uint64_t writeStamp_ = 0;
  bool writePending_ = false;
};

}  // namespace cr
