#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/component.h"
#include "engine/math/types.h"

class b2Body;
class b2Fixture;

namespace cr {

class Rigidbody2D;

namespace physics_detail {
class WorldImpl;
}

/// An axis-aligned box in world space.
struct Bounds2D {
  Vec2 min{0, 0};
  Vec2 max{0, 0};
  Vec2 center() const { return (min + max) * 0.5f; }
  Vec2 size() const { return max - min; }
};

/// A shape attached to the nearest enabled Rigidbody2D on its object or a parent; without one it is
/// a static body of its own that follows its object when code moves it. The outline takes the
/// object's scale and its placement relative to the body when the fixtures are made (moving a child
/// collider relative to its body later does not move the shape); changes of the shape fields
/// (offset, size, ...) update the fixtures before the next step without ending the contacts they
/// have. Disabling the collider removes its fixtures (contacts then exit).
///
/// Trigger and contact hooks go to the components of the collider's object and, when the collider
/// sits on a child without a body of its own, to those of its Rigidbody2D's object as well. Stay
/// hooks pause while both bodies sleep. Box2D makes no contacts between two bodies that are each
/// static or kinematic, so a kinematic body gets no trigger hooks from a static trigger. A
/// collider that is destroyed sends no exit hooks (its partners cannot be handed a freed collider);
/// one that is disabled does.
class Collider2D : public Component {
 public:
  CR_COMPONENT(Collider2D, Component);

  // Scene fields.
  /// A trigger reports overlaps and does not collide.
  bool isTrigger = false;
  /// Shifts the outline, in the object's local units.
  Vec2 offset{0, 0};
  float friction = 0.4f;
  float bounciness = 0.0f;
  /// kg/m², for bodies that take their mass from their colliders.
  float density = 1.0f;

  ~Collider2D() override;
  void OnEnable() override;
  void OnDisable() override;

  /// Makes the collider a trigger (true) or solid (false) at once; touching bodies are woken.
  void SetTrigger(bool trigger);
  /// The body the collider belongs to; null while it is static on its own or not in the world.
  Rigidbody2D* attachedRigidbody() const;
  /// World bounds of the outline (edge radius included); a point at the object before the
  /// collider is in the world.
  Bounds2D bounds() const;

 protected:
  Collider2D();

  /// A convex piece of the outline in the object's local units, before offset and scale.
  struct Piece {
    enum class Kind { Circle, Polygon, Segment };
    Kind kind = Kind::Polygon;
    /// Circle: the centre; polygon: up to 8 vertices; segment: its two ends.
    std::vector<Vec2> points;
    /// Circle radius, or the rounding added around polygons and segments.
    float radius = 0;
  };
  /// The outline, as pieces.
  virtual void BuildPieces(std::vector<Piece>& pieces) const = 0;
  /// Views of the fields the outline depends on that code may write directly (offset aside), so
  /// that a change can be noticed by comparing them with the numbers the fixtures were made from,
  /// without copying them. Outlines too long to compare every step are set through setters that
  /// call ShapeEdited instead.
  virtual void ShapeKeyParts(std::vector<std::span<const float>>& parts) const = 0;
  /// The outline changed: the fixtures follow before the next step.
  void ShapeEdited() { ++shapeEdits_; }

 private:
  friend class physics_detail::WorldImpl;
  struct Material {
    float friction;
    float bounciness;
    float density;
    bool operator==(const Material&) const = default;
  };
  Material CurrentMaterial() const { return {friction, bounciness, density}; }
  /// Keeps the numbers the outline depends on, offset first, as the fixtures are made from them.
  void RecordBuiltShape();
  /// Whether any of them differs from the ones the fixtures were made from, or an edit came since.
  bool ShapeChanged() const;
  /// Nearest enabled body in the world on this object or its parents.
  Rigidbody2D* ResolveRigidbody() const;
  struct BuiltShape;
  void Attach();
  /// Removes the fixtures (and the collider's own body).
  void Detach();
  void BuildFixtures();
  /// The outline as Box2D shapes in the body's frame.
  void MakeShapes(std::vector<BuiltShape>& shapes);
  void CreateFixtures(const std::vector<BuiltShape>& shapes);
  /// Follows changed shape fields, in place when the pieces keep their kinds so contacts go on.
  void Reshape();
  void BeforeStep();
  void ApplyTrigger();
  void ApplyLayer(int layer);

  std::uint64_t id_;
  physics_detail::WorldImpl* world_ = nullptr;
  bool registered_ = false;
  bool needsAttach_ = false;
  Rigidbody2D* attached_ = nullptr;
  b2Body* ownBody_ = nullptr;
  b2Body* body_ = nullptr;
  std::vector<b2Fixture*> fixtures_;
  std::vector<float> builtShape_;
  std::uint64_t shapeEdits_ = 0;
  std::uint64_t builtEdits_ = 0;
  mutable std::vector<std::span<const float>> keyParts_;
  Material builtMaterial_{};
  bool builtTrigger_ = false;
  int builtLayer_ = 0;
  float boundsRadius_ = 0;
  Vec3 recordedPosition_{0, 0, 0};
  Quat recordedRotation_{1, 0, 0, 0};
};

}  // namespace cr
