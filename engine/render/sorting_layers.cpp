/*
 * Turns layer names into sort positions by searching one process-wide table. Define replaces that
 * table whole, so positions obtained earlier may no longer match.
 */
#include "engine/render/sorting_layers.h"

#include <algorithm>

namespace cr {
namespace {
constexpr std::string_view kDefault = "Default";

std::vector<std::string>& Table() {
  static std::vector<std::string> table{std::string(kDefault)};
  return table;
}

int IndexOf(std::string_view name) {
  const auto& table = Table();
  const auto found = std::find(table.begin(), table.end(), name);
  return found == table.end() ? -1 : static_cast<int>(found - table.begin());
}
}  // namespace

void SortingLayers::Define(std::vector<std::string> names) {
  if (std::find(names.begin(), names.end(), kDefault) == names.end())
    names.insert(names.begin(), std::string(kDefault));
  Table() = std::move(names);
}

int SortingLayers::Order(std::string_view name) {
  const int index = IndexOf(name);
  // Define keeps "Default" in the table, so this fallback finds a place and -1 is not returned.
  return index >= 0 ? index : IndexOf(kDefault);
}

const std::vector<std::string>& SortingLayers::Names() { return Table(); }

}  // namespace cr
