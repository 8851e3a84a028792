#pragma once
#include <string>
#include <string_view>

namespace cr {

/// Names of the 32 physics layers. Layer 0 is "Default"; the game names the rest it uses.
class Layers {
 public:
  static constexpr int kCount = 32;
  /// Gives layer `index` a name (replacing any previous one).
  static void Define(int index, std::string name);
  /// The layer's index, or -1 for an unknown name.
  static int NameToLayer(std::string_view name);
  /// The layer's name, or "" when it has none.
  static const std::string& LayerToName(int index);
  /// A bit mask with the named layers set; unknown names are ignored.
  static unsigned GetMask(std::initializer_list<std::string_view> names);
};

}  // namespace cr
