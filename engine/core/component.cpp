#include "engine/core/component.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/type_registry.h"

namespace cr {

Component::~Component() = default;

Transform& Component::transform() const { return gameObject_->transform(); }

std::string_view Component::TypeName() const { return type_ ? std::string_view(type_->Name()) : "Component"; }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // While the object is still being built only the flag changes, so no lifecycle call reaches it
  // early.
  if (gameObject_ && gameObject_->live_) Runtime::Current().ComponentActivation(*this);
}

bool Component::isActiveAndEnabled() const { return enabled_ && gameObject_ && gameObject_->activeInHierarchy(); }

void Component::Invoke(std::string method, float delay) {
  Runtime::Current().AddDelayedCall(*this, std::move(method), delay, 0);
}

void Component::InvokeRepeating(std::string method, float delay, float rate) {
  // Invoke passes a rate of 0, so a zero or negative rate here behaves like a plain Invoke.
  Runtime::Current().AddDelayedCall(*this, std::move(method), delay, rate > 0 ? rate : 0);
}

void Component::CancelInvoke(std::string_view method) { Runtime::Current().CancelDelayedCalls(*this, method); }

bool Component::IsInvoking(std::string_view method) const { return Runtime::Current().HasDelayedCall(*this, method); }

void Component::SendMessage(std::string_view method, const std::any& argument) const {
  gameObject_->SendMessage(method, argument);
}

RoutineId Component::StartRoutine(Routine routine) {
  return Runtime::Current().StartRoutine(*this, std::move(routine));
}
void Component::StopRoutine(RoutineId id) { Runtime::Current().StopRoutines(*this, id); }
// Id 0 stands for all routines of this component, so StopRoutine(0) has the same effect.
void Component::StopAllRoutines() { Runtime::Current().StopRoutines(*this, 0); }

void ReportHookError(const Component& component, std::string_view hook, std::string_view what) {
  const std::string objectName = component.gameObject_ ? component.gameObject().name : std::string("?");
  Log::Error(objectName + " (" + std::string(component.TypeName()) + ")." + std::string(hook) + ": " +
             std::string(what));
}

void MethodBinding::Invoke() const {
  GameObject* receiver = target.Get();
  if (!receiver || method.empty()) return;
  if (component.empty()) {
    receiver->SendMessage(method, argument);
    return;
  }
  Component* c = receiver->GetComponent(component);
  // The lookup by name returns only components with a registered type, so Type() is not null here.
  const MethodInfo* info = c ? c->Type()->FindMethod(method) : nullptr;
  if (info) GuardedCall(*c, method, [&] { info->call(*c, argument); });
}

}  // namespace cr
