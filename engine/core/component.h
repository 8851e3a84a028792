#pragma once
#include <any>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/bind.h"
#include "engine/core/hooks.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace cr {

class GameObject;
class Transform;
class TypeInfo;
class Collider2D;
struct Contact2D;
struct Guides;

/// A behaviour attached to a GameObject. The runtime calls the hooks below at fixed moments of the
/// frame; overrides must be public. Only hooks a type overrides are scheduled for it.
class Component : public Object {
 public:
  ~Component() override;

  GameObject& gameObject() const { return *gameObject_; }
  Transform& transform() const;
  /// The registered type (null for types never registered).
  const TypeInfo* Type() const { return type_; }
  /// The registered type name, or "Component".
  std::string_view TypeName() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  /// Enabled, on an object that is active in the hierarchy.
  bool isActiveAndEnabled() const;

  /// The first component of type T on this object (where game_object.h is included).
  template <class T, class Owner = GameObject>
  T* GetComponent() const {
    return static_cast<const Owner*>(gameObject_)->template GetComponent<T>();
  }

  // --- hooks -------------------------------------------------------------------------------------
  // Inside every hook, Destroy and scene loads are deferred: they take effect at the end of the
  // frame (or, outside a frame, when the runtime's current work ends), never in the middle of a
  // callback. An exception a hook throws is logged and stops only that hook.

  /// Right after the object is made or loaded (once, when first active). May spawn and look up
  /// objects; references to other objects of the same file are already resolved.
  virtual void OnCreate() {}
  /// Each time the component becomes enabled on an active object (after OnCreate).
  virtual void OnEnable() {}
  /// Each time it stops being enabled and active, and before it is destroyed.
  virtual void OnDisable() {}
  /// Once, before the first update or physics step; objects spawned inside it start in the same pass.
  virtual void OnStart() {}
  /// Every frame, after the physics steps.
  virtual void OnUpdate() {}
  /// Every frame, after all updates, delayed calls and routines.
  virtual void OnLateUpdate() {}
  /// Every fixed physics step, before the world steps; Time::deltaTime() is the fixed step here.
  /// The world is unlocked: bodies may be changed, and the change counts in this step.
  virtual void OnPhysicsStep() {}
  /// After a physics step, when another collider starts/keeps/stops overlapping one of this
  /// object's triggers (or this object's collider overlaps another's trigger). The world is
  /// unlocked here: bodies may be changed; a collider destroyed here gets no further callbacks.
  virtual void OnTriggerEnter(Collider2D& /*other*/) {}
  virtual void OnTriggerStay(Collider2D& /*other*/) {}
  virtual void OnTriggerExit(Collider2D& /*other*/) {}
  /// After a physics step, for solid contacts of this object's colliders; as for triggers.
  virtual void OnContactEnter(Contact2D& /*contact*/) {}
  virtual void OnContactStay(Contact2D& /*contact*/) {}
  virtual void OnContactExit(Contact2D& /*contact*/) {}
  /// When the object's renderer leaves every camera's view (during rendering: change no visuals).
  virtual void OnBecameInvisible() {}
  /// When the application gains (true) or loses (false) focus, before the frame's other hooks.
  virtual void OnFocusChanged(bool /*hasFocus*/) {}
  /// At the end of the frame it is destroyed in (or with its object / scene). Delayed calls and
  /// routines of this component are already cancelled.
  virtual void OnDestroy() {}
  /// When guides are drawn (debug view); add shapes only.
  virtual void OnDrawGuides(Guides& /*guides*/) {}
  /// Why the fields this component holds cannot be used, or empty when they can: the scene
  /// loader asks once every field of a file is set and refuses the file over it (object named).
  virtual std::string Refusal() const { return {}; }

  // --- by-name calls and routines ----------------------------------------------------------------
  /// Calls the registered method `method` of this component after `delay` seconds of game time.
  /// Dropped if the component is gone by then.
  void Invoke(std::string method, float delay);
  /// As Invoke, then again every `rate` seconds.
  void InvokeRepeating(std::string method, float delay, float rate);
  /// Cancels pending delayed calls of `method` (all methods when empty).
  void CancelInvoke(std::string_view method = {});
  bool IsInvoking(std::string_view method = {}) const;
  /// Calls `method` on every component of this object that has it; none is fine.
  void SendMessage(std::string_view method, const std::any& argument = {}) const;

  /// Runs `routine` now up to its first co_await; the runtime resumes it on later frames.
  RoutineId StartRoutine(Routine routine);
  void StopRoutine(RoutineId id);
  void StopAllRoutines();

 protected:
  Component() = default;

 private:
  friend class GameObject;
  friend class Runtime;
  friend class TypeInfo;
  friend class SceneBuilder;
  friend void ReportHookError(const Component&, std::string_view, std::string_view);
  GameObject* gameObject_ = nullptr;
  const TypeInfo* type_ = nullptr;
  std::uint32_t hooks_ = 0;
  bool enabled_ = true;
  bool created_ = false;
  bool started_ = false;
  bool startQueued_ = false;
  bool enabledCalled_ = false;
  // Position in each ScheduledHook list, -1 when not listed.
  int listSlot_[kScheduledHookCount] = {-1, -1, -1};
};

}  // namespace cr
