/*
 * Blends linearly between the two listed colours that surround a height.
 */
#include "engine/render/sky_gradient.h"

#include <algorithm>
#include <cmath>

#include "engine/core/type_registry.h"
#include "engine/math/scalar.h"

namespace cr {

Color SkyGradient::ColorAt(float height) const {
  if (colors.empty()) return {0, 0, 0, 0};
  if (colors.size() == 1) return colors.front();
  const float along = Clamp01(height) * static_cast<float>(colors.size() - 1);
  // Capped so that low + 1 exists: with three colours, height 1 gives along 2, low 1 and t 1,
  // which is exactly the last colour.
  const std::size_t low = std::min(static_cast<std::size_t>(along), colors.size() - 2);
  const float t = along - static_cast<float>(low);
  const Color& a = colors[low];
  const Color& b = colors[low + 1];
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

void SkyGradient::Bind(TypeBuilder<SkyGradient>& type) { CR_FIELDS(type, colors); }

}  // namespace cr
