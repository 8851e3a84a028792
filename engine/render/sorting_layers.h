#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace cr {

/// The named sorting layers in drawing order: renderers on earlier layers are drawn first (behind).
/// The table starts as just "Default".
class SortingLayers {
 public:
  /// Replaces the table with `names`, back to front; "Default" goes first when the list lacks it.
  static void Define(std::vector<std::string> names);
  /// The layer's place in the table; an unknown name sorts as "Default".
  static int Order(std::string_view name);
  /// The table, back to front.
  static const std::vector<std::string>& Names();
};

}  // namespace cr
