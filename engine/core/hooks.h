#pragma once
#include <cstdint>
#include <exception>
#include <string_view>
#include <type_traits>

namespace cr {

class Component;

/// The per-frame hooks the runtime keeps a schedule for, one list each; a component is listed only
/// for the hooks it overrides.
enum class ScheduledHook : int { Update = 0, LateUpdate = 1, PhysicsStep = 2 };
inline constexpr int kScheduledHookCount = 3;

constexpr std::uint32_t HookBit(ScheduledHook hook) { return 1u << static_cast<int>(hook); }

inline constexpr std::uint32_t kHookUpdate = HookBit(ScheduledHook::Update);
inline constexpr std::uint32_t kHookLateUpdate = HookBit(ScheduledHook::LateUpdate);
inline constexpr std::uint32_t kHookPhysicsStep = HookBit(ScheduledHook::PhysicsStep);

/// Which per-frame hooks T overrides, known at compile time (overrides must be public).
template <class T>
constexpr std::uint32_t HookMaskOf() {
  std::uint32_t mask = 0;
  if constexpr (!std::is_same_v<decltype(&T::OnUpdate), void (Component::*)()>) mask |= kHookUpdate;
  if constexpr (!std::is_same_v<decltype(&T::OnLateUpdate), void (Component::*)()>) mask |= kHookLateUpdate;
  if constexpr (!std::is_same_v<decltype(&T::OnPhysicsStep), void (Component::*)()>) mask |= kHookPhysicsStep;
  return mask;
}

/// Writes an error thrown by a hook, delayed call, message or routine step to the debug log.
void ReportHookError(const Component& component, std::string_view hook, std::string_view what);

/// Runs `call`, turning an exception into a debug-log line so the frame goes on with the next component.
template <class F>
void GuardedCall(const Component& component, std::string_view hook, F&& call) {
  try {
    call();
  } catch (const std::exception& error) {
    ReportHookError(component, hook, error.what());
  }
}

}  // namespace cr
