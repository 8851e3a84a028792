#pragma once
// Internal to engine/physics: the world's bookkeeping, shared by the components' implementations.
// Box2D types are only named here; the .cpp files include Box2D.
#include <array>
#include <compare>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/math/types.h"
#include "engine/physics/physics_2d.h"

class b2Body;
class b2Contact;
class b2Fixture;
class b2World;
struct b2Vec2;

namespace cr {

class Collider2D;
class Joint2D;
class PhysicsWorld;
class Rigidbody2D;
class Scene;
class Transform;

namespace physics_detail {

b2Vec2 ToB2(Vec2 v);
Vec2 FromB2(const b2Vec2& v);

/// A body pose: position and angle in radians.
struct Pose2D {
  Vec2 position;
  float angle;
};

/// The transform's world pose as a body pose, the angle taken as the turn nearest `nearAngle`
/// (so that an unwrapped body angle stays continuous).
Pose2D BodyPoseOf(const Transform& transform, float nearAngle);

/// Teleports `body` to the transform when code moved the transform away from the recorded pose;
/// records the new pose. Returns whether it moved.
bool FollowTransform(b2Body& body, const Transform& transform, Vec3& recordedPosition, Quat& recordedRotation);

/// Wakes the body and every body touching it, so that a change to it is felt at once (a body asleep
/// on a collider that goes away or stops being solid would otherwise hang in the air).
void WakeTouching(b2Body& body);

/// The collider a fixture belongs to.
Collider2D* ColliderOf(b2Fixture* fixture);

/// The layer index used for filtering (out-of-range layers count as 0).
int LayerIndex(int layer);

class ContactRecorder;
class LayerFilter;

/// What PhysicsWorld hides: the b2World, the enabled components in the order they were enabled, and
/// the contact bookkeeping.
class WorldImpl {
 public:
  explicit WorldImpl(PhysicsWorld& owner);
  ~WorldImpl();
  WorldImpl(const WorldImpl&) = delete;
  WorldImpl& operator=(const WorldImpl&) = delete;

  /// The world of the current runtime, or null.
  static WorldImpl* Current();
  /// Every live world refilters before its next step.
  static void LayerMatrixChanged();
  /// The layer collision matrix applied to two fixtures.
  static bool LayersCollide(b2Fixture& a, b2Fixture& b);

  PhysicsWorld& owner() { return owner_; }

  b2World& world() { return *world_; }
  /// A static body at the origin, for joints without a connected body.
  b2Body& ground() { return *ground_; }
  bool IsLocked() const;

  void Add(Rigidbody2D& body);
  void Remove(Rigidbody2D& body);
  void Add(Collider2D& collider);
  void Remove(Collider2D& collider);
  /// The collider is being freed: it is no longer a valid party to contacts.
  void Forget(Collider2D& collider);
  void Add(Joint2D& joint);
  void Remove(Joint2D& joint);
  /// Something needs making or remaking at the next flush.
  void MarkPending() { pending_ = true; }

  /// Makes pending bodies, fixtures and joints and applies pending mass changes. Never inside a step.
  void Flush();
  void Step(float dt);
  void Unload(Scene& scene);
  /// Destroys a body now, or after the step when the world is locked.
  void DestroyBody(b2Body* body);
  /// To be called whenever a static body may have moved, changed its fixtures or been switched
  /// on or off: the bounds of the static bodies are kept from one ray cast to the next otherwise.
  void StaticShapesChanged() {
    staticBounds_.reset();
    movingStatics_.clear();
  }
  /// A static body moved, its fixtures unchanged: from now on its bounds are taken apart from the
  /// others', so a static body that keeps moving does not make every ray walk the whole ground.
  void StaticBodyMoved(b2Body& body);

  std::optional<RaycastHit2D> Raycast(Vec2 origin, Vec2 direction, float distance, unsigned layerMask);
  Collider2D* OverlapCircle(Vec2 centre, float radius, unsigned layerMask);
  std::vector<Collider2D*> OverlapCircleAll(Vec2 centre, float radius, unsigned layerMask);
  Collider2D* OverlapPoint(Vec2 point, unsigned layerMask);

  // Called by the contact listener inside the step.
  void RecordBegin(b2Contact& contact);

 private:
  struct PairKey {
    std::uint64_t a;
    std::uint64_t b;
    auto operator<=>(const PairKey&) const = default;
  };
  enum class Phase { Enter, Stay, Exit };
  struct PairEvent {
    PairKey key;
    Phase phase;
    bool trigger;
    int pointCount;
    std::array<Vec2, 2> points;
    Vec2 normal;            // from a towards b
    Vec2 relativeVelocity;  // b relative to a
  };
  struct Begin {
    PairKey key;
    bool trigger;
    Vec2 relativeVelocity;
  };
  struct Active {
    bool trigger;
    std::uint64_t seen;
  };

  /// A new, empty b2World with this world's listener and filter, and its ground body.
  void NewWorld(const b2Vec2& gravity);
  void SyncBeforeStep(float dt);
  void CollectEvents();
  PairEvent Describe(b2Contact& contact, const PairKey& key, bool swapped, Phase phase, bool trigger) const;
  PairEvent Bare(const PairKey& key, Phase phase, bool trigger) const;
  void Dispatch();
  void Deliver(Collider2D& self, Collider2D& other, const PairEvent& event, bool selfIsA);
  void WriteBack();
  void WriteBackAncestorsFirst(Rigidbody2D& body);
  Rigidbody2D* BodyAbove(const Rigidbody2D& body) const;
  /// How far a ray of `distance` from `origin` is cast: as far as the world reaches, at most.
  float RayReach(Vec2 origin, float distance) const;
  /// The bounding box of the static bodies that stay where they are, kept until StaticShapesChanged.
  const std::pair<Vec2, Vec2>& StaticBounds() const;
  /// The world's bounding box, remade after each step or change of fixtures when a ray reaches
  /// beyond the static bodies'.
  const std::pair<Vec2, Vec2>& Bounds() const;
  bool Accepts(b2Fixture& fixture, unsigned layerMask) const;
  Collider2D* Find(std::uint64_t id) const;
  Collider2D* EarliestIn(Vec2 lower, Vec2 upper, const std::function<bool(b2Fixture&)>& test);
  const Begin* FindBegin(const PairKey& key) const;
  /// The touching pair under `key`, added with `value` when new (kept in key order); whether it was new.
  std::pair<Active*, bool> TryEmplaceActive(const PairKey& key, const Active& value);

  PhysicsWorld& owner_;
  std::unique_ptr<b2World> world_;
  std::unique_ptr<ContactRecorder> recorder_;
  std::unique_ptr<LayerFilter> filter_;
  b2Body* ground_ = nullptr;
  std::vector<Rigidbody2D*> bodies_;
  std::vector<Collider2D*> colliders_;
  std::vector<Joint2D*> joints_;
  std::unordered_map<std::uint64_t, Collider2D*> alive_;
  std::vector<b2Body*> doomed_;
  bool pending_ = false;
  mutable std::optional<std::pair<Vec2, Vec2>> bounds_;
  mutable std::optional<std::pair<Vec2, Vec2>> staticBounds_;  // the static bodies but the moving ones
  std::vector<b2Body*> movingStatics_;
  bool refilterAll_ = false;
  std::uint64_t stepCount_ = 0;
  std::uint64_t writeStamp_ = 0;
  std::vector<Begin> begins_;
  std::vector<std::pair<PairKey, Active>> active_;  // sorted by key; a vector so a frame allocates nothing
  std::vector<PairEvent> events_;
};

}  // namespace physics_detail
}  // namespace cr
