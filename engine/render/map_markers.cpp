/*
 * Turns markers and guide lines into untextured triangles in screen pixels and adds them to the
 * draw list. World points go through the camera first and have their y flipped; line widths are
 * applied afterwards, so they keep their size at any scale. One mesh is refilled for each shape,
 * which works because DrawList::Add copies what it keeps.
 */
#include "engine/render/map_markers.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/guides.h"
#include "engine/math/scalar.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/sprite_mesh.h"

namespace cr {
namespace {

constexpr int kRimSegments = 40;
constexpr float kRingPixels = 4.0f;
constexpr float kDotPixels = 3.0f;
constexpr float kGuidePixels = 2.0f;

/// A world point as `camera` shows it, in pixels from the top left.
Vec2 Pixel(const Camera& camera, Vec3 world) {
  const Vec3 screen = camera.WorldToScreenPoint(world);
  return {screen.x, static_cast<float>(camera.pixelHeight()) - screen.y};
}

}  // namespace

void DrawMapMarkers(DrawList& frame, const Camera& camera, const std::vector<MapMarker>& markers) {
  SpriteMesh mesh;
  std::vector<SpriteMesh::Vertex>& vertices = mesh.vertices;
  std::vector<int>& indices = mesh.indices;
  for (const MapMarker& marker : markers) {
    const Vec3 centre = camera.WorldToScreenPoint({marker.position, 0.0f});
    const Vec3 edge = camera.WorldToScreenPoint({marker.position + Vec2{marker.radius, 0.0f}, 0.0f});
    // At least 8 pixels, so the ring's inner edge stays 4 or more from the centre and clears the
    // 3-pixel dot.
    const float outer = std::max(edge.x - centre.x, kRingPixels * 2.0f);
    const float x = centre.x;
    const float y = static_cast<float>(camera.pixelHeight()) - centre.y;
    vertices.clear();
    indices.clear();
    // The ring as a strip of quads, then the dot as a fan around its centre.
    for (int i = 0; i <= kRimSegments; ++i) {
      const float angle = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / kRimSegments;
      const float c = std::cos(angle);
      const float s = std::sin(angle);
      vertices.push_back({{x + c * outer, y + s * outer}, {0, 0}});
      vertices.push_back({{x + c * (outer - kRingPixels), y + s * (outer - kRingPixels)}, {0, 0}});
      if (i > 0) {
        // Even vertices are outer, odd ones inner; k is this step's pair, k - 2 the one before.
        // The first quad is 0, 1, 3 and 0, 3, 2.
        const int k = 2 * i;
        indices.insert(indices.end(), {k - 2, k - 1, k + 1, k - 2, k + 1, k});
      }
    }
    const int hub = static_cast<int>(vertices.size());
    vertices.push_back({{x, y}, {0, 0}});
    for (int i = 0; i <= kRimSegments; ++i) {
      const float angle = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / kRimSegments;
      vertices.push_back({{x + std::cos(angle) * kDotPixels, y + std::sin(angle) * kDotPixels}, {0, 0}});
      // The hub comes first, so the rim point just added is hub + i + 1.
      if (i > 0) indices.insert(indices.end(), {hub, hub + i, hub + i + 1});
    }
    frame.Add(nullptr, marker.color, mesh);
  }
}

void DrawGuides(DrawList& frame, const Camera& camera, const Guides& guides) {
  SpriteMesh mesh;
  for (const Guides::Line& line : guides.lines) {
    const Vec2 from = Pixel(camera, line.from);
    const Vec2 to = Pixel(camera, line.to);
    const Vec2 along = to - from;
    const float length = std::hypot(along.x, along.y);
    // A line without length has no direction, and the division below needs one.
    if (length <= 0) continue;
    // Perpendicular to the line and half its width long: (30, 40) has length 50 and gives (-0.8,
    // 0.6).
    const Vec2 side = Vec2{-along.y, along.x} * (kGuidePixels * 0.5f / length);
    // In this corner order DrawList::Add can send an exactly horizontal line as a filled
    // rectangle.
    mesh.vertices = {{from + side, {0, 0}}, {to + side, {0, 0}}, {to - side, {0, 0}}, {from - side, {0, 0}}};
    mesh.indices = {0, 1, 2, 0, 2, 3};
    frame.Add(nullptr, line.color, mesh);
  }
}

}  // namespace cr
