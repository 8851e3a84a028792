/*
 * Turns a collider's outline into Box2D fixtures and keeps them in step with fields that code may
 * write directly. Attach picks the body, BuildFixtures snapshots outline, material, trigger flag
 * and layer, MakeShapes converts the pieces to shapes in the body's frame, and CreateFixtures
 * hands those to Box2D. BeforeStep later compares the fields with the snapshots and applies what
 * differs. Attach and Reshape need world_ to be set, and Reshape a body too, while BeforeStep and
 * Detach cope without a body.
 */
#include "engine/physics/collider_2d.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <variant>

#include <glm/common.hpp>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/core/type_registry.h"
#include "engine/math/polygon.h"
#include "engine/physics/physics_limits.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/physics/world_impl.h"

namespace cr {

using physics_detail::FromB2;
using physics_detail::ToB2;

// Holds a shape by value, so that Reshape can compare a whole new set with the live fixtures
// before touching them. The reference from get() points into this object and lasts no longer than
// it does.
struct Collider2D::BuiltShape {
  std::variant<b2CircleShape, b2PolygonShape, b2EdgeShape> shape;
  const b2Shape& get() const {
    return std::visit([](const auto& s) -> const b2Shape& { return s; }, shape);
  }
};

namespace {

std::uint64_t NextColliderId() {
  static std::uint64_t next = 0;
  return ++next;
}

// Smaller pieces would trip Box2D's degenerate-polygon assertion; they are left out.
constexpr float kMinPieceArea = 1e-6f;

/// Within kMaxShapeReach of the body, rounding included (false for a NaN).
bool WithinReach(const b2Vec2& point, float rounding) {
  return std::abs(point.x) + rounding <= kMaxShapeReach && std::abs(point.y) + rounding <= kMaxShapeReach;
}

// Box2D sums the pieces' inertias about the body's origin in floats and takes the body's mass times
// its centre's distance squared back off, asserting that something is left: a piece whose own
// inertia is a smaller share than this of its inertia about the origin (a tiny circle a kilometre
// from its body) is lost in that rounding.
constexpr float kMinInertiaShare = 1e-5f;

/// Whether Box2D keeps `shape`'s own inertia, on a body that takes mass from it.
bool InertiaSurvives(const b2Shape& shape, float density) {
  b2MassData mass;
  shape.ComputeMass(&mass, density);
  // ComputeMass gives the inertia about the body's origin, so taking off mass times distance
  // squared leaves the shape's own part. A circle of radius 0.5 has 0.125 per unit of mass: at 100
  // m that is a share of about 1.25e-5 and passes, at 200 m about 3.1e-6 and fails.
  return mass.I - mass.mass * b2Dot(mass.center, mass.center) > kMinInertiaShare * mass.I;
}

/// A density Box2D takes: its setter asserts on a negative or NaN one, and a huge one overflows the mass.
float UsableDensity(float density) { return density >= 0.0f ? std::min(density, kMaxDensity) : 0.0f; }

}  // namespace

Collider2D::Collider2D() : id_(NextColliderId()) {}

Collider2D::~Collider2D() {
  if (world_) world_->Forget(*this);
}

void Collider2D::OnEnable() {
  if (auto* world = physics_detail::WorldImpl::Current()) world->Add(*this);
}

void Collider2D::OnDisable() {
  if (world_ && registered_) world_->Remove(*this);
}

// The layout is offset x, offset y, then the key parts in the order ShapeKeyParts gives them; a
// box records offset.x, offset.y, size.x, size.y, edgeRadius. ShapeChanged walks the same order,
// so the two must change together.
void Collider2D::RecordBuiltShape() {
  builtEdits_ = shapeEdits_;
  builtShape_.assign({offset.x, offset.y});
  keyParts_.clear();
  ShapeKeyParts(keyParts_);
  for (const std::span<const float> part : keyParts_) builtShape_.insert(builtShape_.end(), part.begin(), part.end());
}

bool Collider2D::ShapeChanged() const {
  if (shapeEdits_ != builtEdits_) return true;
  if (builtShape_.size() < 2 || builtShape_[0] != offset.x || builtShape_[1] != offset.y) return true;
  keyParts_.clear();
  ShapeKeyParts(keyParts_);
  std::size_t at = 2;
  for (const std::span<const float> part : keyParts_) {
    // Checked before the memory is read, as a part may have grown since the record was made.
    if (at + part.size() > builtShape_.size()) return true;
    // Equal bytes are equal numbers (a NaN stays unchanged); only differing bytes need the numeric
    // test, which takes -0 for 0.
    const float* built = builtShape_.data() + at;
    if (std::memcmp(part.data(), built, part.size_bytes()) != 0 && !std::equal(part.begin(), part.end(), built))
      return true;
    at += part.size();
  }
  // Fewer numbers than were recorded count as a change too.
  return at != builtShape_.size();
}

// Starts at the collider's own object and climbs. A Rigidbody2D that has no Box2D body or belongs
// to another world is passed over, and the search goes on to the parents.
Rigidbody2D* Collider2D::ResolveRigidbody() const {
  for (const Transform* t = &transform(); t; t = t->parent()) {
    Rigidbody2D* body = t->gameObject().GetComponent<Rigidbody2D>();
    if (body && body->world_ == world_ && body->body_) return body;
  }
  return nullptr;
}

void Collider2D::Attach() {
  needsAttach_ = false;
  world_->StaticShapesChanged();
  // Comes before the new body is resolved, because it works on the old body_ and attached_ and
  // then clears them.
  Detach();
  attached_ = ResolveRigidbody();
  if (attached_) {
    body_ = attached_->body_;
  } else {
    const physics_detail::Pose2D pose = physics_detail::BodyPoseOf(transform(), 0.0f);
    b2BodyDef def;
    def.position = ToB2(pose.position);
    def.angle = pose.angle;
    ownBody_ = body_ = world_->world().CreateBody(&def);
    // The pose the static body was made at, from which BeforeStep tells whether the object has
    // moved since.
    recordedPosition_ = transform().position();
    recordedRotation_ = transform().rotation();
  }
  BuildFixtures();
}

void Collider2D::Detach() {
  // Has to come first: destroying the fixtures ends their contacts, and with them the link to the
  // bodies resting on this one.
  if (body_) physics_detail::WakeTouching(*body_);
  if (world_) world_->StaticShapesChanged();
  if (ownBody_) {
    // Box2D destroys a body's fixtures along with it, so only the shared-body branch removes them
    // one by one.
    world_->DestroyBody(ownBody_);
    ownBody_ = nullptr;
  } else if (body_) {
    for (b2Fixture* fixture : fixtures_) body_->DestroyFixture(fixture);
    if (attached_) attached_->MarkMassDirty();
  }
  fixtures_.clear();
  body_ = nullptr;
  attached_ = nullptr;
}

void Collider2D::BuildFixtures() {
  RecordBuiltShape();
  builtMaterial_ = CurrentMaterial();
  builtTrigger_ = isTrigger;
  builtLayer_ = physics_detail::LayerIndex(gameObject().layer);
  std::vector<BuiltShape> shapes;
  MakeShapes(shapes);
  CreateFixtures(shapes);
}

// Pieces are judged one at a time: one that Box2D could not take is dropped and the others still
// become shapes, so the result may be shorter than the list of pieces, or empty.
void Collider2D::MakeShapes(std::vector<BuiltShape>& shapes) {
  std::vector<Piece> pieces;
  BuildPieces(pieces);
  const Transform& own = transform();
  const Vec3 position = own.position();
  const Quat rotation = own.rotation();
  const Vec3 scale = own.lossyScale();
  // A circle can't become an ellipse, so the larger axis counts, without its sign: scale (2, -3)
  // turns a radius of 0.5 into 1.5.
  const float radiusScale = std::max(std::abs(scale.x), std::abs(scale.y));
  // Shapes live in the body's frame: the pose of the body's object, without its scale.
  const physics_detail::Pose2D frame = physics_detail::BodyPoseOf(attached_ ? attached_->transform() : own, 0.0f);
  const b2Transform bodyFrame(ToB2(frame.position), b2Rot(frame.angle));
  const auto toBody = [&](Vec2 local) {
    // Offset first, then scale, rotation and position. With offset (1, 0), scale 2, a quarter turn
    // and the object at (5, 0), the local origin goes to (2, 0), then (0, 2), then (5, 2) in the
    // world. b2MulT then applies the inverse of the body's pose.
    const Vec3 world = position + rotation * (scale * Vec3(local + offset, 0.0f));
    return b2MulT(bodyFrame, b2Vec2(world.x, world.y));
  };
  const auto reject = [&](const char* what) {
    Log::Warning(std::string(TypeName()) + " on '" + gameObject().name + "': " + what + " left out");
  };
  // Only a body's own pieces with a density weigh; the collider's own static body never does.
  const float massDensity = UsableDensity(density);
  const bool massive = attached_ != nullptr && massDensity > 0.0f;
  boundsRadius_ = 0.0f;
  for (const Piece& piece : pieces) {
    const float rounding = piece.radius * radiusScale;
    // Scaled or moved out of all measure (by code, a clip, a deep stack of scales), a shape's mass
    // and inertia would overflow Box2D's floats.
    if (!std::all_of(piece.points.begin(), piece.points.end(),
                     [&](Vec2 p) { return WithinReach(toBody(p), std::max(rounding, 0.0f)); })) {
      reject("a shape reaching beyond 1e6 m");
      continue;
    }
    switch (piece.kind) {
      case Piece::Kind::Circle: {
        b2CircleShape circle;
        circle.m_p = toBody(piece.points.front());
        circle.m_radius = rounding;
        // A zero or negative radius ends up here, for the reach test above counts a negative
        // rounding as 0.
        if (!(circle.m_radius > 0.0f)) {
          reject("a circle without radius");
          continue;
        }
        if (massive && !InertiaSurvives(circle, massDensity)) {
          reject("a circle too small for its distance from its body");
          continue;
        }
        shapes.push_back({circle});
        break;
      }
      case Piece::Kind::Polygon: {
        std::vector<Vec2> points;
        for (Vec2 p : piece.points) points.push_back(FromB2(toBody(p)));
        // Box2D's Set welds at this same distance and asserts when fewer than three vertices
        // remain, so the points are welded here first and the outcome can be tested.
        const std::vector<Vec2> hull = ConvexHull(WeldPoints(points, 0.5f * b2_linearSlop));
        // The area is doubled on both sides of the comparison. A box scaled to zero on one axis
        // has no area and is refused here.
        if (hull.size() < 3 || TwiceSignedArea(hull) < 2.0f * kMinPieceArea) {
          reject("a polygon without area");
          continue;
        }
        std::vector<b2Vec2> vertices;
        for (Vec2 v : hull) vertices.push_back(ToB2(v));
        b2PolygonShape polygon;
        polygon.Set(vertices.data(), static_cast<int32>(vertices.size()));
        // Box2D wants at least its own thin skin around a polygon. boundsRadius_ keeps the plain
        // rounding instead, so that bounds() doesn't include that skin. It is a single value for
        // the collider, which relies on its polygons and segments sharing one radius.
        polygon.m_radius = std::max(b2_polygonRadius, rounding);
        if (massive && !InertiaSurvives(polygon, massDensity)) {
          reject("a polygon too small for its distance from its body");
          continue;
        }
        shapes.push_back({polygon});
        boundsRadius_ = rounding;
        break;
      }
      case Piece::Kind::Segment: {
        const b2Vec2 a = toBody(piece.points[0]);
        const b2Vec2 b = toBody(piece.points[1]);
        if (b2DistanceSquared(a, b) < b2_linearSlop * b2_linearSlop) continue;  // welded, as Box2D would
        b2EdgeShape edge;
        edge.SetTwoSided(a, b);
        edge.m_radius = std::max(b2_polygonRadius, rounding);
        shapes.push_back({edge});
        boundsRadius_ = rounding;
        break;
      }
    }
  }
}

// CreateFixture clones the shape, so the list may go away afterwards. Fixtures are appended in the
// order of the shapes, and Reshape relies on that when it pairs them by index.
void Collider2D::CreateFixtures(const std::vector<BuiltShape>& shapes) {
  for (const BuiltShape& shape : shapes) {
    b2FixtureDef def;
    def.shape = &shape.get();
    def.density = UsableDensity(density);
    def.friction = friction;
    def.restitution = bounciness;
    def.isSensor = isTrigger;
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    fixtures_.push_back(body_->CreateFixture(&def));
  }
  if (attached_) attached_->MarkMassDirty();
}

void Collider2D::Reshape() {
  physics_detail::WakeTouching(*body_);  // before any contact goes, so that its bodies notice
  world_->StaticShapesChanged();
  std::vector<BuiltShape> shapes;
  MakeShapes(shapes);
  RecordBuiltShape();
  // Overwriting in place works only if each fixture keeps its shape type. A box that shrinks to
  // nothing yields no shape, the counts differ (0 against 1), and the fixtures are replaced, which
  // ends their contacts.
  bool sameKinds = shapes.size() == fixtures_.size();
  for (std::size_t i = 0; sameKinds && i < shapes.size(); ++i)
    sameKinds = fixtures_[i]->GetType() == shapes[i].get().GetType();
  if (sameKinds) {
    for (std::size_t i = 0; i < shapes.size(); ++i) {
      b2Shape* target = fixtures_[i]->GetShape();
      // The cast is valid because the types were matched above; the assignment copies the whole
      // shape, radius included.
      std::visit([target](const auto& s) { *static_cast<std::decay_t<decltype(s)>*>(target) = s; }, shapes[i].shape);
    }
    body_->SetTransform(body_->GetPosition(), body_->GetAngle());  // refreshes the broad-phase boxes
    if (attached_) attached_->MarkMassDirty();
  } else {
    for (b2Fixture* fixture : fixtures_) body_->DestroyFixture(fixture);
    fixtures_.clear();
    CreateFixtures(shapes);
  }
}

void Collider2D::BeforeStep() {
  if (!body_) return;
  // Goes first because Reshape may replace the fixtures; the steps after it then act on the new
  // ones.
  if (ShapeChanged()) Reshape();
  const Material material = CurrentMaterial();
  if (!(material == builtMaterial_)) {
    for (b2Fixture* fixture : fixtures_) {
      fixture->SetFriction(friction);
      fixture->SetRestitution(bounciness);
      fixture->SetDensity(UsableDensity(density));
    }
    // Touching contacts mixed the old values when they began.
    for (b2ContactEdge* edge = body_->GetContactList(); edge; edge = edge->next) {
      b2Contact* contact = edge->contact;
      // The body may carry other colliders, whose contacts are in the same list and are skipped.
      if (physics_detail::ColliderOf(contact->GetFixtureA()) != this &&
          physics_detail::ColliderOf(contact->GetFixtureB()) != this)
        continue;
      contact->ResetFriction();
      contact->ResetRestitution();
    }
    // SetDensity leaves the body's mass as it was, so an attached body must be told to work it out
    // again.
    if (material.density != builtMaterial_.density && attached_) attached_->MarkMassDirty();
    builtMaterial_ = material;
  }
  if (isTrigger != builtTrigger_) ApplyTrigger();
  const int layer = physics_detail::LayerIndex(gameObject().layer);
  if (layer != builtLayer_) ApplyLayer(layer);
  if (ownBody_ && physics_detail::FollowTransform(*ownBody_, transform(), recordedPosition_, recordedRotation_))
    world_->StaticBodyMoved(*ownBody_);
}

// While the world is locked only the field changes; BeforeStep then sees that it differs from
// builtTrigger_ and applies it.
void Collider2D::SetTrigger(bool trigger) {
  isTrigger = trigger;
  if (body_ && !world_->IsLocked()) ApplyTrigger();
}

void Collider2D::ApplyTrigger() {
  for (b2Fixture* fixture : fixtures_) fixture->SetSensor(isTrigger);
  builtTrigger_ = isTrigger;
  physics_detail::WakeTouching(*body_);
}

void Collider2D::ApplyLayer(int layer) {
  builtLayer_ = layer;
  // Refilter makes Box2D ask again whether existing contacts may stay, and look for pairs that the
  // old layer ruled out.
  for (b2Fixture* fixture : fixtures_) fixture->Refilter();
  physics_detail::WakeTouching(*body_);
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
  // An attachment may still be pending after enabling; the world is flushed first so that the
  // answer isn't out of date.
  if (world_ && needsAttach_) world_->Flush();
  return attached_;
}

Bounds2D Collider2D::bounds() const {
  if (world_ && needsAttach_) world_->Flush();
  if (fixtures_.empty()) {
    const Vec3 p = transform().position();
    return {{p.x, p.y}, {p.x, p.y}};
  }
  const b2Transform& xf = body_->GetTransform();
  // Starts inside out, so the first point sets both corners.
  Vec2 lo(std::numeric_limits<float>::max());
  Vec2 hi(std::numeric_limits<float>::lowest());
  const auto grow = [&](const b2Vec2& local, float radius) {
    const Vec2 p = FromB2(b2Mul(xf, local));
    lo = glm::min(lo, p - Vec2(radius));
    hi = glm::max(hi, p + Vec2(radius));
  };
  for (const b2Fixture* fixture : fixtures_) {
    const b2Shape* shape = fixture->GetShape();
    switch (shape->GetType()) {
      case b2Shape::e_circle: {
        const auto* circle = static_cast<const b2CircleShape*>(shape);
        grow(circle->m_p, circle->m_radius);
        break;
      }
      case b2Shape::e_polygon: {
        const auto* polygon = static_cast<const b2PolygonShape*>(shape);
        // Uses the rounding without Box2D's skin: an unrotated 1 by 1 box at the origin with edge
        // radius 0.1 spans -0.6 to 0.6.
        for (int i = 0; i < polygon->m_count; ++i) grow(polygon->m_vertices[i], boundsRadius_);
        break;
      }
      case b2Shape::e_edge: {
        const auto* edge = static_cast<const b2EdgeShape*>(shape);
        grow(edge->m_vertex1, boundsRadius_);
        grow(edge->m_vertex2, boundsRadius_);
        break;
      }
      default:
        break;
    }
  }
  return {lo, hi};
}

void Collider2D::Bind(TypeBuilder<Collider2D>& type) {
  CR_FIELDS(type, isTrigger, offset, friction, bounciness, density);
  CR_LIMIT(type, offset, -kMaxPhysicsLength, kMaxPhysicsLength);
  // The same ceiling that UsableDensity applies when a fixture is given its density.
  CR_LIMIT(type, density, 0.0f, kMaxDensity);
  CR_METHODS(type, SetTrigger);
}

}  // namespace cr
