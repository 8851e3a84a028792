/*
 * Keeps a Box2D world in step with the engine's body, collider and joint components and turns its
 * contacts into component callbacks. Add only registers a component and marks work as pending;
 * Flush later makes the Box2D objects. Step flushes, copies component state in, runs Box2D,
 * gathers pair events, dispatches them and last writes poses back to the transforms. The queries
 * flush first too, so they see components added since the last step. While Box2D is stepping,
 * contact begins are only recorded, and bodies to be destroyed wait in doomed_.
 */
#include "engine/physics/world_impl.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>
#include <limits>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/math/angles.h"
#include "engine/math/quaternions.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/contact_2d.h"
#include "engine/physics/joint_2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody_2d.h"

namespace cr::physics_detail {
namespace {

// Holds the worlds in the order they were made. Being local to the function, the list is built on
// first use, so it is ready even for a world made during static initialisation.
std::vector<WorldImpl*>& LiveWorlds() {
  static std::vector<WorldImpl*> worlds;
  return worlds;
}

using TriggerHook = void (Component::*)(Collider2D&);
using ContactHook = void (Component::*)(Contact2D&);
// Deliver indexes these four tables with the number of the event's phase, so their order must stay
// that of the Phase values: enter, stay, exit.
constexpr TriggerHook kTriggerHooks[] = {&Component::OnTriggerEnter, &Component::OnTriggerStay,
                                         &Component::OnTriggerExit};
constexpr const char* kTriggerNames[] = {"OnTriggerEnter", "OnTriggerStay", "OnTriggerExit"};
constexpr ContactHook kContactHooks[] = {&Component::OnContactEnter, &Component::OnContactStay,
                                         &Component::OnContactExit};
constexpr const char* kContactNames[] = {"OnContactEnter", "OnContactStay", "OnContactExit"};

}  // namespace

// Records pairs only: user code must not run while the world is locked.
class ContactRecorder final : public b2ContactListener {
 public:
  explicit ContactRecorder(WorldImpl& world) : world_(world) {}
  void BeginContact(b2Contact* contact) override { world_.RecordBegin(*contact); }

 private:
  WorldImpl& world_;
};

// The matrix has 32 layers; b2Filter's 16 category bits cannot hold them.
class LayerFilter final : public b2ContactFilter {
 public:
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override { return WorldImpl::LayersCollide(*a, *b); }
};

b2Vec2 ToB2(Vec2 v) { return {v.x, v.y}; }
Vec2 FromB2(const b2Vec2& v) { return {v.x, v.y}; }

// Expresses the transform's rotation as the turn nearest to nearAngle, so a body that has wound up
// several turns keeps them. With the body at 730 degrees and the transform at 20, the difference
// is 10 and the result 740, not a jump back to 20.
Pose2D BodyPoseOf(const Transform& transform, float nearAngle) {
  const Vec3 p = transform.position();
  const float near = glm::degrees(nearAngle);
  const float turn = near + DeltaAngle(near, ZAngleDegrees(transform.rotation()));
  return {{p.x, p.y}, glm::radians(turn)};
}

// Teleports the body only if the transform differs from the pose last recorded, then records the
// new one. The comparison is exact, so the smallest change counts as a move; the result tells the
// caller whether there was one.
bool FollowTransform(b2Body& body, const Transform& transform, Vec3& recordedPosition, Quat& recordedRotation) {
  const Vec3 position = transform.position();
  const Quat rotation = transform.rotation();
  if (position == recordedPosition && rotation == recordedRotation) return false;
  const Pose2D pose = BodyPoseOf(transform, body.GetAngle());
  body.SetTransform(ToB2(pose.position), pose.angle);
  body.SetAwake(true);  // a sleeping body put in mid-air must fall
  recordedPosition = position;
  recordedRotation = rotation;
  return true;
}

// Box2D's contact list holds pairs whose broad-phase boxes overlap, touching or not, so near
// neighbours are woken along with bodies that rest on this one.
void WakeTouching(b2Body& body) {
  body.SetAwake(true);
  for (b2ContactEdge* edge = body.GetContactList(); edge; edge = edge->next) edge->other->SetAwake(true);
}

Collider2D* ColliderOf(b2Fixture* fixture) { return reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer); }

// Anything outside 0 to 31 counts as layer 0, so 32 and -1 both give 0. This keeps the shifts of
// 32-bit masks by a layer within their defined range.
int LayerIndex(int layer) { return layer >= 0 && layer < 32 ? layer : 0; }

// --- life ----------------------------------------------------------------------------------------

WorldImpl::WorldImpl(PhysicsWorld& owner)
    : owner_(owner), recorder_(std::make_unique<ContactRecorder>(*this)), filter_(std::make_unique<LayerFilter>()) {
  NewWorld(b2Vec2(0.0f, -9.81f));
  LiveWorlds().push_back(this);
}

// Box2D keeps the listener and filter as raw pointers, so both must exist before this runs and
// outlive the world; they are used again when Unload replaces it. Assigning world_ frees the
// previous world with its bodies, so no component may still point into that one.
void WorldImpl::NewWorld(const b2Vec2& gravity) {
  world_ = std::make_unique<b2World>(gravity);
  world_->SetContactListener(recorder_.get());
  world_->SetContactFilter(filter_.get());
  b2BodyDef def;
  // A default definition gives a static body at the origin; it has no fixtures.
  ground_ = world_->CreateBody(&def);
  // Room for a busy level's contacts from the start, so a step rarely has to grow them.
  constexpr std::size_t kContactRoom = 128;
  active_.reserve(kContactRoom);
  begins_.reserve(kContactRoom);
  events_.reserve(kContactRoom);
}

WorldImpl::~WorldImpl() {
  std::erase(LiveWorlds(), this);
  // The components outlive the world here: leave them detached.
  for (Joint2D* joint : joints_) {
    joint->joint_ = nullptr;
    joint->world_ = nullptr;
  }
  // Walks alive_ and not colliders_, because it also holds colliders that were removed but not
  // forgotten, and their world_ would be left dangling too.
  for (auto& [id, collider] : alive_) {
    collider->fixtures_.clear();
    collider->body_ = collider->ownBody_ = nullptr;
    collider->attached_ = nullptr;
    collider->registered_ = false;
    collider->world_ = nullptr;
  }
  for (Rigidbody2D* body : bodies_) {
    body->body_ = nullptr;
    body->world_ = nullptr;
  }
  // Freed by hand after the pointers are cleared and while recorder_ and filter_ still exist, as
  // the Box2D world refers to both.
  world_.reset();
}

// Searches from the newest world, so if one runtime has several, the last made wins. Gives null
// without a current runtime or without a world that belongs to it.
WorldImpl* WorldImpl::Current() {
  if (!Runtime::HasCurrent()) return nullptr;
  const Runtime* runtime = &Runtime::Current();
  auto& worlds = LiveWorlds();
  for (auto it = worlds.rbegin(); it != worlds.rend(); ++it)
    if ((*it)->owner_.runtime_ == runtime) return *it;
  return nullptr;
}

// Box2D does not ask the filter again about existing contacts by itself. The flag makes the next
// SyncBeforeStep of each world apply the layer of its attached colliders anew.
void WorldImpl::LayerMatrixChanged() {
  for (WorldImpl* world : LiveWorlds()) world->refilterAll_ = true;
}

// Reads the row of a's layer and picks the bit of b's: with mask 5 and b on layer 2, 5 >> 2 is 1
// and they collide; on layer 1 they do not. Only a's row is read, so the answer is independent of
// fixture order only while the matrix is symmetric. A fixture without a collider collides with
// nothing.
bool WorldImpl::LayersCollide(b2Fixture& a, b2Fixture& b) {
  const Collider2D* ca = ColliderOf(&a);
  const Collider2D* cb = ColliderOf(&b);
  return ca && cb && ((Physics2D::GetLayerCollisionMask(ca->builtLayer_) >> cb->builtLayer_) & 1u);
}

bool WorldImpl::IsLocked() const { return world_->IsLocked(); }

// --- components ----------------------------------------------------------------------------------

void WorldImpl::Add(Rigidbody2D& body) {
  body.world_ = this;
  bodies_.push_back(&body);
  pending_ = true;
}

// Takes off whatever depends on the body before destroying it. Its joints and colliders stay
// registered and are marked for remaking, so the next Flush can attach the colliders elsewhere and
// try the joints again.
void WorldImpl::Remove(Rigidbody2D& body) {
  if (b2Body* b = body.body_) {
    // Box2D would free these with the body: take them off first so nothing points at them.
    for (Joint2D* joint : joints_) {
      if (joint->UsesBody(b)) {
        joint->DestroyJoint();
        pending_ = true;
      }
    }
    for (Collider2D* collider : colliders_) {
      if (collider->attached_ != &body) continue;
      // The list is only emptied, not destroyed one by one, because Box2D frees the fixtures
      // together with their body.
      collider->fixtures_.clear();
      collider->body_ = nullptr;
      collider->attached_ = nullptr;
      collider->needsAttach_ = true;
      pending_ = true;
    }
    body.body_ = nullptr;
    // Has to happen while the body still exists, since its contact list goes with it.
    WakeTouching(*b);
    DestroyBody(b);
  }
  // Requests for a step that will not come. Left set, they would still be there if the component
  // were added again.
  body.moveTarget_.reset();
  body.rotationTarget_.reset();
  body.velocityBeforeMove_.reset();
  body.spinBeforeMove_.reset();
  std::erase(bodies_, &body);
  body.world_ = nullptr;
}

// A collider coming from another world is forgotten there first, so it is never registered in two.
// It may already be in alive_ from an earlier Add, in which case try_emplace leaves the entry as
// it is.
void WorldImpl::Add(Collider2D& collider) {
  if (collider.world_ && collider.world_ != this) collider.world_->Forget(collider);
  collider.world_ = this;
  alive_.try_emplace(collider.id_, &collider);
  collider.registered_ = true;
  collider.needsAttach_ = true;
  colliders_.push_back(&collider);
  pending_ = true;
}

// Takes the collider out of the simulation but leaves it in alive_, so that Dispatch can still
// find it and deliver the Exit of pairs it was touching. Forget ends that as well.
void WorldImpl::Remove(Collider2D& collider) {
  collider.Detach();
  collider.registered_ = false;
  collider.needsAttach_ = false;
  std::erase(colliders_, &collider);
}

// After this the id finds nothing, and events still waiting for the collider are dropped for both
// partners.
void WorldImpl::Forget(Collider2D& collider) {
  if (collider.registered_) Remove(collider);
  alive_.erase(collider.id_);
  collider.world_ = nullptr;
}

void WorldImpl::Add(Joint2D& joint) {
  joint.world_ = this;
  joints_.push_back(&joint);
  pending_ = true;
}

void WorldImpl::Remove(Joint2D& joint) {
  joint.DestroyJoint();
  std::erase(joints_, &joint);
  joint.world_ = nullptr;
}

// Notes each static body that moves, once. StaticBounds leaves these bodies out and Bounds
// measures them separately, so the box of the still ground stays cached however often they move.
// It is dropped on the first move only, as until then it may have included the body.
void WorldImpl::StaticBodyMoved(b2Body& body) {
  if (body.GetType() != b2_staticBody) return;
  if (std::find(movingStatics_.begin(), movingStatics_.end(), &body) != movingStatics_.end()) return;
  movingStatics_.push_back(&body);
  staticBounds_.reset();
}

// Box2D cannot destroy a body while it is stepping, so a body removed then is set aside, and Step
// frees it as soon as the world is unlocked.
void WorldImpl::DestroyBody(b2Body* body) {
  StaticShapesChanged();
  if (IsLocked()) {
    doomed_.push_back(body);
  } else {
    world_->DestroyBody(body);
  }
}

// Each stage needs the one before: colliders attach to bodies, mass is applied once the fixtures
// are there, and joints need both of their bodies. When the world is locked it returns with
// pending_ still set, so a later call does the work.
void WorldImpl::Flush() {
  if (!pending_ || IsLocked()) return;
  bounds_.reset();
  staticBounds_.reset();
  bool madeBodies = false;
  for (Rigidbody2D* body : bodies_) {
    if (body->body_) continue;
    body->CreateBody();
    madeBodies = true;
  }
  // A new body takes over the colliders below it that were static or on a body further up.
  if (madeBodies)
    for (Collider2D* collider : colliders_)
      if (!collider->needsAttach_ && collider->ResolveRigidbody() != collider->attached_) collider->needsAttach_ = true;
  for (Collider2D* collider : colliders_)
    if (collider->needsAttach_) collider->Attach();
  for (Rigidbody2D* body : bodies_)
    if (body->massDirty_) body->ApplyMass();
  for (Joint2D* joint : joints_)
    if (!joint->joint_) joint->TryCreate();
  pending_ = false;  // what was marked while making things is made by now
}

// Detaches the scene's joints, then colliders, then bodies. Joints and colliders are detached in
// one loop and erased afterwards, because calling their Remove here would erase from the very
// vector being walked.
void WorldImpl::Unload(Scene& scene) {
  const auto gone = [&scene](const Component* c) { return c->gameObject().scene() == &scene; };
  for (Joint2D* joint : joints_) {
    if (!gone(joint)) continue;
    joint->DestroyJoint();
    joint->world_ = nullptr;
  }
  std::erase_if(joints_, gone);
  for (Collider2D* collider : colliders_) {
    if (!gone(collider)) continue;
    collider->Detach();
    collider->registered_ = false;
  }
  std::erase_if(colliders_, gone);
  // Swept separately, since colliders that are no longer registered are still in this map and
  // would otherwise outlive their objects as dangling pointers.
  std::erase_if(alive_, [&](const auto& entry) {
    if (!gone(entry.second)) return false;
    entry.second->world_ = nullptr;
    return true;
  });
  // Remove erases from bodies_, so those leaving are copied out first. It also takes off joints of
  // other scenes that hold one of these bodies.
  std::vector<Rigidbody2D*> leaving;
  std::copy_if(bodies_.begin(), bodies_.end(), std::back_inserter(leaving), gone);
  for (Rigidbody2D* body : leaving) Remove(*body);
  // An emptied world starts afresh: Box2D hands out broad-phase proxies, and so orders new contacts,
  // by its history, and a scene must play the same however it was reached (a recorded run, above all).
  if (bodies_.empty() && colliders_.empty() && joints_.empty() && alive_.empty() && doomed_.empty()) {
    // Only the gravity carries over. The events and cached boxes cleared below describe the world
    // that has just been freed.
    NewWorld(world_->GetGravity());
    begins_.clear();
    active_.clear();
    events_.clear();
    bounds_.reset();
    staticBounds_.reset();
  }
}

// --- the step ------------------------------------------------------------------------------------

void WorldImpl::Step(float dt) {
  // Makes whatever is pending, so that the sync works on live Box2D objects.
  Flush();
  SyncBeforeStep(dt);
  // The sync has destroyed joints whose structure changed; making them again here lets them take
  // part in this very step.
  Flush();
  // Applied before every step, so a field changed directly on a component takes effect without a
  // setter, and a wheel's stiffness follows its bodies' present masses.
  for (Joint2D* joint : joints_)
    if (joint->joint_) joint->Apply();
  world_->Step(dt, owner_.velocityIterations, owner_.positionIterations);
  bounds_.reset();
  for (Rigidbody2D* body : bodies_)
    if (body->body_) body->AfterStep();
  // Done before CollectEvents: destroying a body also destroys its contacts, so its pairs are not
  // seen as touching and get their Exit in this step.
  for (b2Body* body : doomed_) world_->DestroyBody(body);
  if (!doomed_.empty()) StaticShapesChanged();
  doomed_.clear();
  CollectEvents();
  // Handlers run with the world unlocked but before WriteBack, so they are called ahead of this
  // step's poses being written to the transforms.
  Dispatch();
  WriteBack();
}

void WorldImpl::SyncBeforeStep(float dt) {
  bounds_.reset();
  for (Rigidbody2D* body : bodies_)
    if (body->body_) body->BeforeStep(dt);
  // Reads the flag and clears it at once, so one change of the matrix refilters a single time.
  const bool refilter = std::exchange(refilterAll_, false);
  for (Collider2D* collider : colliders_) {
    if (refilter && collider->body_) collider->ApplyLayer(LayerIndex(collider->gameObject().layer));
    collider->BeforeStep();
  }
  for (Joint2D* joint : joints_) {
    // A joint still matching what it was built from is kept. Any other is destroyed for Flush to
    // remake, and one that could not be made so far also lands here, so its creation is tried
    // again at each step.
    if (joint->joint_ && joint->CurrentStructure() == joint->built_) continue;
    joint->DestroyJoint();
    pending_ = true;
  }
}

// Box2D calls this in the middle of a step. The relative velocity is taken now, before the
// solver's answer to this contact changes it.
void WorldImpl::RecordBegin(b2Contact& contact) {
  Collider2D* a = ColliderOf(contact.GetFixtureA());
  Collider2D* b = ColliderOf(contact.GetFixtureB());
  if (!a || !b) return;
  // The smaller id goes first, so a pair has one key whichever way Box2D orders its fixtures: 7
  // touching 3 gives {3, 7} with swapped true.
  const bool swapped = b->id_ < a->id_;
  const PairKey key = swapped ? PairKey{b->id_, a->id_} : PairKey{a->id_, b->id_};
  const bool trigger = contact.GetFixtureA()->IsSensor() || contact.GetFixtureB()->IsSensor();
  begins_.push_back({key, trigger, Describe(contact, key, swapped, Phase::Enter, trigger).relativeVelocity});
}

// Box2D's normal points from fixture A to fixture B, and the velocity is that of B seen from A.
// Both are negated if swapped, so in the event they run from key.a to key.b, which Deliver relies
// on.
WorldImpl::PairEvent WorldImpl::Describe(b2Contact& contact, const PairKey& key, bool swapped, Phase phase,
                                         bool trigger) const {
  PairEvent event{key, phase, trigger, 0, {}, {0, 0}, {0, 0}};
  const b2Body* bodyA = contact.GetFixtureA()->GetBody();
  const b2Body* bodyB = contact.GetFixtureB()->GetBody();
  // Stands in for a contact point when there is none, halfway between the centres of mass. On a
  // spinning body the velocity differs from place to place, so the first real point replaces it
  // below.
  b2Vec2 at = 0.5f * (bodyA->GetWorldCenter() + bodyB->GetWorldCenter());
  const int count = contact.GetManifold()->pointCount;
  if (count > 0) {  // sensors have no manifold, and an empty one leaves the world manifold unset
    b2WorldManifold manifold;
    contact.GetWorldManifold(&manifold);
    event.pointCount = count;
    for (int i = 0; i < count; ++i) event.points[static_cast<std::size_t>(i)] = FromB2(manifold.points[i]);
    event.normal = FromB2(manifold.normal);
    at = manifold.points[0];
  }
  event.relativeVelocity =
      FromB2(bodyB->GetLinearVelocityFromWorldPoint(at) - bodyA->GetLinearVelocityFromWorldPoint(at));
  if (swapped) {
    event.normal = -event.normal;
    event.relativeVelocity = -event.relativeVelocity;
  }
  return event;
}

// For events without a contact to describe, such as a pair that has parted: no points, a zero
// normal, and the velocity between the centres of mass. That stays zero too if either collider is
// gone or has no body.
WorldImpl::PairEvent WorldImpl::Bare(const PairKey& key, Phase phase, bool trigger) const {
  PairEvent event{key, phase, trigger, 0, {}, {0, 0}, {0, 0}};
  const Collider2D* a = Find(key.a);
  const Collider2D* b = Find(key.b);
  if (a && b && a->body_ && b->body_)
    event.relativeVelocity = FromB2(b->body_->GetLinearVelocity() - a->body_->GetLinearVelocity());
  return event;
}

Collider2D* WorldImpl::Find(std::uint64_t id) const {
  auto it = alive_.find(id);
  return it == alive_.end() ? nullptr : it->second;
}

// Several fixtures of one pair can each record a begin; this gives the first of them.
const WorldImpl::Begin* WorldImpl::FindBegin(const PairKey& key) const {
  for (const Begin& begin : begins_)
    if (begin.key == key) return &begin;
  return nullptr;
}

// active_ is a vector sorted by key, which allows a binary search and makes the exits come out in
// key order, not in Box2D's contact order. The flag is true if the pair was inserted. The pointer
// holds only until the next insertion or erasure.
std::pair<WorldImpl::Active*, bool> WorldImpl::TryEmplaceActive(const PairKey& key, const Active& value) {
  auto at = std::lower_bound(active_.begin(), active_.end(), key,
                             [](const std::pair<PairKey, Active>& entry, const PairKey& k) { return entry.first < k; });
  if (at != active_.end() && at->first == key) return {&at->second, false};
  return {&active_.insert(at, {key, value})->second, true};
}

// Compares the pairs touching now with those remembered in active_. Each entry carries the number
// of the step that last saw it, so after the walk any entry with another number has parted.
void WorldImpl::CollectEvents() {
  events_.clear();
  const std::uint64_t step = ++stepCount_;
  // Touching pairs now: new ones enter, known ones stay (one event per collider pair, however
  // many fixtures touch).
  for (b2Contact* c = world_->GetContactList(); c; c = c->GetNext()) {
    if (!c->IsTouching()) continue;
    Collider2D* a = ColliderOf(c->GetFixtureA());
    Collider2D* b = ColliderOf(c->GetFixtureB());
    if (!a || !b) continue;
    const bool swapped = b->id_ < a->id_;
    const PairKey key = swapped ? PairKey{b->id_, a->id_} : PairKey{a->id_, b->id_};
    const bool trigger = c->GetFixtureA()->IsSensor() || c->GetFixtureB()->IsSensor();
    auto [pair, fresh] = TryEmplaceActive(key, Active{trigger, step});
    if (fresh) {
      PairEvent event = Describe(*c, key, swapped, Phase::Enter, trigger);
      // By now the collision has already changed the bodies' velocities, so the one noted at first
      // touch is preferred.
      if (const Begin* begin = FindBegin(key)) event.relativeVelocity = begin->relativeVelocity;
      events_.push_back(event);
      continue;
    }
    // Another fixture pair of the same two colliders has already been handled in this step.
    if (pair->seen == step) continue;
    pair->seen = step;
    if (pair->trigger == trigger) {
      // Nothing changes between sleeping bodies, so they are not told again.
      if (c->GetFixtureA()->GetBody()->IsAwake() || c->GetFixtureB()->GetBody()->IsAwake())
        events_.push_back(Describe(*c, key, swapped, Phase::Stay, trigger));
      continue;
    }
    // A collider switched between trigger and solid while touching.
    events_.push_back(Bare(key, Phase::Exit, pair->trigger));
    // Changed only after the Exit above has taken the former kind, because Deliver chooses trigger
    // or contact hooks by it.
    pair->trigger = trigger;
    events_.push_back(Describe(*c, key, swapped, Phase::Enter, trigger));
  }
  // Pairs that touched and parted within the step (continuous collision) enter here and exit below.
  for (const Begin& begin : begins_) {
    // A pair already in active_ needs nothing more. A new one gets 0 as its last step, which the
    // sweep below takes as parted, so its Enter and Exit both come from this step.
    if (!TryEmplaceActive(begin.key, Active{begin.trigger, 0}).second) continue;
    PairEvent event = Bare(begin.key, Phase::Enter, begin.trigger);
    event.relativeVelocity = begin.relativeVelocity;
    events_.push_back(event);
  }
  begins_.clear();
  // The predicate runs once for each entry, so it can also emit the Exit of the pair it drops.
  std::erase_if(active_, [&](const std::pair<PairKey, Active>& entry) {
    if (entry.second.seen == step) return false;
    events_.push_back(Bare(entry.first, Phase::Exit, entry.second.trigger));
    return true;
  });
}

void WorldImpl::Dispatch() {
  // The list is moved out before any handler runs, since a handler may reach code that changes
  // events_, as Unload does when it clears it.
  std::vector<PairEvent> events;
  events.swap(events_);
  for (const PairEvent& event : events) {
    // Colliders freed since the pair was recorded (destroyed objects) get nothing, nor do their partners.
    Collider2D* a = Find(event.key.a);
    Collider2D* b = Find(event.key.b);
    if (!a || !b) continue;
    Deliver(*a, *b, event, true);
    // Looked up again because the handlers just called may have destroyed either collider.
    a = Find(event.key.a);
    b = Find(event.key.b);
    if (a && b) Deliver(*b, *a, event, false);
  }
  events.clear();
  // Hands the emptied buffer back, so its capacity serves the next step.
  events_.swap(events);
}

// Calls the hooks on the collider's own object and, if its body sits on a different one, on that
// object as well; the comparison keeps a shared object from being told twice.
void WorldImpl::Deliver(Collider2D& self, Collider2D& other, const PairEvent& event, bool selfIsA) {
  GameObject* receivers[2] = {&self.gameObject(), nullptr};
  if (self.attached_ && &self.attached_->gameObject() != receivers[0]) receivers[1] = &self.attached_->gameObject();
  const auto phase = static_cast<std::size_t>(event.phase);
  if (event.trigger) {
    for (GameObject* receiver : receivers)
      if (receiver)
        receiver->ForEachActiveComponent(kTriggerNames[phase], [&](Component& c) { (c.*kTriggerHooks[phase])(other); });
    return;
  }
  Contact2D contact;
  contact.collider = &other;
  contact.rigidbody = other.attached_;
  contact.ownCollider = &self;
  contact.points = event.points;
  contact.pointCount = event.pointCount;
  // The receiver gets the normal pointing towards itself and the other's velocity relative to its
  // own. For a ball (a) lying on the ground (b) the event's normal is (0, -1); the ball receives
  // (0, 1) and the ground (0, -1).
  contact.normal = selfIsA ? -event.normal : event.normal;
  contact.relativeVelocity = selfIsA ? event.relativeVelocity : -event.relativeVelocity;
  for (GameObject* receiver : receivers)
    if (receiver)
      receiver->ForEachActiveComponent(kContactNames[phase], [&](Component& c) { (c.*kContactHooks[phase])(contact); });
}

void WorldImpl::WriteBack() {
  // Decide first: writing a parent moves its children's transforms, which must not look like code moves.
  for (Rigidbody2D* body : bodies_) body->writePending_ = body->body_ && body->NeedsWriteBack();
  // A new stamp makes every body count as unvisited without resetting them one by one.
  ++writeStamp_;
  for (Rigidbody2D* body : bodies_)
    if (body->writePending_) WriteBackAncestorsFirst(*body);
}

// Writing a parent moves its children, so a child written first would be carried off its pose. The
// climb also passes through bodies with nothing to write, as one further up may have; the stamp
// limits each body to one visit.
void WorldImpl::WriteBackAncestorsFirst(Rigidbody2D& body) {
  if (body.writeStamp_ == writeStamp_) return;
  body.writeStamp_ = writeStamp_;
  if (Rigidbody2D* above = BodyAbove(body)) WriteBackAncestorsFirst(*above);
  if (body.writePending_) body.WriteBack();
}

// Finds the nearest body up the hierarchy that is live in this world, passing over those of
// another world or without a Box2D body.
Rigidbody2D* WorldImpl::BodyAbove(const Rigidbody2D& body) const {
  for (const Transform* t = body.transform().parent(); t; t = t->parent()) {
    Rigidbody2D* above = t->gameObject().GetComponent<Rigidbody2D>();
    if (above && above->world_ == this && above->body_) return above;
  }
  return nullptr;
}

// --- queries -------------------------------------------------------------------------------------

bool WorldImpl::Accepts(b2Fixture& fixture, unsigned layerMask) const {
  const Collider2D* collider = ColliderOf(&fixture);
  if (!collider || (fixture.IsSensor() && !Physics2D::queriesHitTriggers)) return false;
  // Tests the object's present layer, whereas LayersCollide uses the one its shapes were built
  // with, so a query follows a layer change at once.
  return (layerMask >> LayerIndex(collider->gameObject().layer)) & 1u;
}

namespace {

/// Grows `box` by the body's fixtures. Min and max give the same box whatever order the fixtures
/// are visited in.
void Grow(std::pair<Vec2, Vec2>& box, const b2Body& body) {
  if (!body.IsEnabled()) return;  // no proxies, so no AABBs
  for (const b2Fixture* f = body.GetFixtureList(); f; f = f->GetNext()) {
    // A chain shape has one child, with a box of its own, for each segment.
    for (int child = 0; child < f->GetShape()->GetChildCount(); ++child) {
      const b2AABB& aabb = f->GetAABB(child);
      box.first = glm::min(box.first, FromB2(aabb.lowerBound));
      box.second = glm::max(box.second, FromB2(aabb.upperBound));
    }
  }
}

/// How far the box reaches from `origin`, and a metre more; 0 for an empty box.
float ReachFrom(const std::pair<Vec2, Vec2>& box, Vec2 origin) {
  const auto [lo, hi] = box;
  // A box nothing was added to still has its inverted starting corners.
  if (lo.x > hi.x) return 0.0f;
  float farthest = 0.0f;
  for (const Vec2 corner : {lo, hi, Vec2(lo.x, hi.y), Vec2(hi.x, lo.y)})
    farthest = std::max(farthest, glm::length(corner - origin));
  // The extra metre puts the end of a shortened ray beyond the farthest corner. For a box from (0,
  // 0) to (3, 4) seen from (0, 0), that corner is 5 away and the result is 6.
  return farthest + 1.0f;
}

}  // namespace

const std::pair<Vec2, Vec2>& WorldImpl::StaticBounds() const {
  if (staticBounds_) return *staticBounds_;
  const auto moving = [&](const b2Body* body) {
    return std::find(movingStatics_.begin(), movingStatics_.end(), body) != movingStatics_.end();
  };
  // Starts inside out, so that the first fixture's box replaces both corners.
  staticBounds_.emplace(Vec2(std::numeric_limits<float>::max()), Vec2(std::numeric_limits<float>::lowest()));
  for (const b2Body* body = world_->GetBodyList(); body; body = body->GetNext())
    if (body->GetType() == b2_staticBody && !moving(body)) Grow(*staticBounds_, *body);
  return *staticBounds_;
}

// Starts from a copy of the still ground's box and adds only what can move. Step drops this cache
// each time while the ground's box may survive, which keeps the first query after a step cheaper.
const std::pair<Vec2, Vec2>& WorldImpl::Bounds() const {
  if (bounds_) return *bounds_;
  bounds_ = StaticBounds();
  for (const b2Body* body : movingStatics_) Grow(*bounds_, *body);
  for (const b2Body* body = world_->GetBodyList(); body; body = body->GetNext())
    if (body->GetType() != b2_staticBody) Grow(*bounds_, *body);
  return *bounds_;
}

// Cuts a ray that runs past everything in the world. Where the world reaches 6 m, an infinite ray
// becomes 6 m long and one of 2 m is returned unchanged; in a world without shapes the result is
// 0.
float WorldImpl::RayReach(Vec2 origin, float distance) const {
  // The world's box holds the still ground's: a ray that ends within the ground's reach ends
  // within the world's too, and the moving bodies need not be walked to know it.
  if (distance <= ReachFrom(StaticBounds(), origin)) return distance;
  return std::min(distance, ReachFrom(Bounds(), origin));
}

std::optional<RaycastHit2D> WorldImpl::Raycast(Vec2 origin, Vec2 direction, float distance, unsigned layerMask) {
  Flush();
  const float length = glm::length(direction);
  // Written as negated comparisons so that NaN is turned away along with zero and negative values.
  if (!(length > 0.0f) || !std::isfinite(length) || !(distance > 0.0f)) return std::nullopt;
  // Box2D asserts on an infinite or empty segment.
  const float reach = RayReach(origin, distance);
  const b2Vec2 from = ToB2(origin);
  const b2Vec2 to = ToB2(origin + direction / length * reach);
  // The reach is 0 in an empty world, and a tiny one can vanish when added to a large origin,
  // leaving both ends equal.
  if (!(reach > 0.0f) || (to - from).LengthSquared() <= 0.0f) return std::nullopt;

  struct Closest final : b2RayCastCallback {
    const WorldImpl& world;
    unsigned mask;
    b2Fixture* fixture = nullptr;
    b2Vec2 point{0, 0};
    b2Vec2 normal{0, 0};
    float fraction = 1.0f;
    Closest(const WorldImpl& w, unsigned m) : world(w), mask(m) {}
    float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2& n, float t) override {
      if (!world.Accepts(*f, mask)) return -1.0f;  // skip it, keep the ray
      fixture = f;
      point = p;
      normal = n;
      fraction = t;
      return t;  // only closer hits from now on
    }
  } closest(*this, layerMask);
  world_->RayCast(&closest, from, to);
  if (!closest.fixture) return std::nullopt;
  RaycastHit2D hit;
  hit.point = FromB2(closest.point);
  hit.normal = FromB2(closest.normal);
  hit.distance = closest.fraction * reach;
  // Relates the hit to the distance asked for, not to the shortened ray: with 100 m cut to 6 and a
  // hit halfway, the distance is 3 and the fraction 0.03. An infinite distance allows no such
  // ratio, so there the shortened ray's fraction stays.
  hit.fraction = std::isfinite(distance) ? hit.distance / distance : closest.fraction;
  hit.collider = ColliderOf(closest.fixture);
  hit.rigidbody = hit.collider->attachedRigidbody();
  return hit;
}

// The tree only finds fixtures whose boxes meet the area; test makes the exact decision. It must
// refuse fixtures without a collider, whose id is read here, and both callers see to that through
// Accepts.
Collider2D* WorldImpl::EarliestIn(Vec2 lower, Vec2 upper, const std::function<bool(b2Fixture&)>& test) {
  // The earliest made of the colliders found, whatever order the tree reports them in.
  struct Earliest final : b2QueryCallback {
    const std::function<bool(b2Fixture&)>& test;
    Collider2D* found = nullptr;
    explicit Earliest(const std::function<bool(b2Fixture&)>& t) : test(t) {}
    bool ReportFixture(b2Fixture* fixture) override {
      if (!test(*fixture)) return true;
      Collider2D* collider = ColliderOf(fixture);
      if (!found || collider->id_ < found->id_) found = collider;
      // Going on after a match is what makes the result independent of the tree's order.
      return true;
    }
  } query(test);
  b2AABB box;
  box.lowerBound = ToB2(lower);
  box.upperBound = ToB2(upper);
  world_->QueryAABB(&query, box);
  return query.found;
}

namespace {

/// Whether the fixture's shape overlaps the circle anywhere.
bool Overlaps(const b2CircleShape& circle, b2Fixture& fixture) {
  // The circle is given in world coordinates already, so only the fixture needs its body's
  // transform.
  b2Transform identity;
  identity.SetIdentity();
  for (int child = 0; child < fixture.GetShape()->GetChildCount(); ++child)
    if (b2TestOverlap(&circle, 0, fixture.GetShape(), child, identity, fixture.GetBody()->GetTransform())) return true;
  return false;
}

b2CircleShape Circle(Vec2 centre, float radius) {
  b2CircleShape circle;
  circle.m_p = ToB2(centre);
  circle.m_radius = radius;
  return circle;
}

}  // namespace

Collider2D* WorldImpl::OverlapCircle(Vec2 centre, float radius, unsigned layerMask) {
  Flush();
  // Refuses a negative or NaN radius but lets 0 through.
  if (!(radius >= 0.0f)) return nullptr;
  const b2CircleShape circle = Circle(centre, radius);
  return EarliestIn(centre - Vec2(radius), centre + Vec2(radius),
                    [&](b2Fixture& f) { return Accepts(f, layerMask) && Overlaps(circle, f); });
}

std::vector<Collider2D*> WorldImpl::OverlapCircleAll(Vec2 centre, float radius, unsigned layerMask) {
  Flush();
  std::vector<Collider2D*> found;
  if (!(radius >= 0.0f)) return found;
  const b2CircleShape circle = Circle(centre, radius);
  struct All final : b2QueryCallback {
    std::function<void(b2Fixture&)> visit;
    bool ReportFixture(b2Fixture* fixture) override {
      visit(*fixture);
      return true;
    }
  } query;
  query.visit = [&](b2Fixture& f) {
    Collider2D* collider = ColliderOf(&f);
    if (!Accepts(f, layerMask) || !Overlaps(circle, f)) return;
    // A collider with several fixtures in the circle is reported for each, but listed once.
    if (std::find(found.begin(), found.end(), collider) == found.end()) found.push_back(collider);
  };
  b2AABB box;
  box.lowerBound = ToB2(centre - Vec2(radius));
  box.upperBound = ToB2(centre + Vec2(radius));
  world_->QueryAABB(&query, box);
  // The tree's order depends on its history; the order made does not.
  std::sort(found.begin(), found.end(), [](const Collider2D* a, const Collider2D* b) { return a->id_ < b->id_; });
  return found;
}

Collider2D* WorldImpl::OverlapPoint(Vec2 point, unsigned layerMask) {
  Flush();
  // The slop only widens the search in the tree; TestPoint decides on the exact point. Edge and
  // chain shapes have no inside in Box2D, so they are not found this way.
  return EarliestIn(point - Vec2(b2_linearSlop), point + Vec2(b2_linearSlop),
                    [&](b2Fixture& f) { return Accepts(f, layerMask) && f.TestPoint(ToB2(point)); });
}

}  // namespace cr::physics_detail
