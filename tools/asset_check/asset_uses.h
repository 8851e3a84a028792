#pragma once
#include <string>
#include <vector>

namespace cr {

/// What a scene or template file asks of the objects it builds, found while reading its JSON and
/// checked once the file is built: clips played on an object, and calls bound to a target object.
struct AssetUses {
  struct Clip {
    std::string pointer;
    /// The path of names to the object that plays it, from the file's roots.
    std::string object;
    std::string clip;
  };
  struct Call {
    std::string pointer;
    std::string target;
    /// The receiving component's type; empty for any component with the method.
    std::string component;
    std::string method;
  };
  std::vector<Clip> clips;
  std::vector<Call> calls;
};

}  // namespace cr
