#pragma once
#include <any>
#include <string>

#include "engine/core/object.h"

namespace cr {

class GameObject;

/// A call by name set up in a scene file: UI events (a button's press → "HUD.GasDown") and
/// animation events use it.
struct MethodBinding {
  ObjectRef<GameObject> target;
  /// Registered type name of the receiving component; empty sends to every component that has it.
  std::string component;
  std::string method;
  /// Literal argument from the file (bool, int, float or string), or empty.
  std::any argument;

  /// Calls the method; a missing target or receiver is silently skipped, errors are logged.
  void Invoke() const;
};

}  // namespace cr
