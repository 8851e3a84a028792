/*
 * Keeps one table of layer names for the whole process and translates between names, indices and
 * bit masks by searching it.
 */
#include "engine/core/layers.h"

#include <array>

namespace cr {
namespace {
std::array<std::string, Layers::kCount>& Names() {
  // Built on first use, so Define also works during static initialisation.
  static std::array<std::string, Layers::kCount> names = [] {
    std::array<std::string, Layers::kCount> initial;
    initial[0] = "Default";
    return initial;
  }();
  return names;
}
}  // namespace

void Layers::Define(int index, std::string name) {
  if (index >= 0 && index < kCount) Names()[static_cast<std::size_t>(index)] = std::move(name);
}

int Layers::NameToLayer(std::string_view name) {
  // Unnamed layers hold empty strings, so an empty name would otherwise match the first of them.
  if (name.empty()) return -1;
  for (int i = 0; i < kCount; ++i)
    if (Names()[static_cast<std::size_t>(i)] == name) return i;
  return -1;
}

const std::string& Layers::LayerToName(int index) {
  static const std::string none;
  return index >= 0 && index < kCount ? Names()[static_cast<std::size_t>(index)] : none;
}

unsigned Layers::GetMask(std::initializer_list<std::string_view> names) {
  unsigned mask = 0;
  for (std::string_view name : names) {
    int layer = NameToLayer(name);
    // Skips -1, which is no valid shift. Layers 0 and 3 give 1 | 8 = 9.
    if (layer >= 0) mask |= 1u << layer;
  }
  return mask;
}

}  // namespace cr
