#include "engine/render/terrain_renderer.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "engine/core/transform.h"
#include "engine/math/scalar.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_mesh.h"

namespace cr {
namespace {

/// What a camera sees, in the mesh's pixels (y down from the top-left corner).
struct CameraPicture {
  const Camera& camera;
  Vec2 operator()(Vec3 world) const {
    const Vec3 screen = camera.WorldToScreenPoint(world);
    return {screen.x, static_cast<float>(camera.pixelHeight()) - screen.y};
  }
  Vec2 size() const { return {static_cast<float>(camera.pixelWidth()), static_cast<float>(camera.pixelHeight())}; }
};

struct GridPicture {
  const PixelGrid& grid;
  Vec2 operator()(Vec3 world) const { return grid.origin + Vec2(world.x, -world.y) * grid.scale; }
  Vec2 size() const { return grid.size; }
};

/// Whether a convex shape with these pixel corners lies wholly to one side of the picture.
bool OffPicture(Vec2 size, std::initializer_list<Vec2> corners) {
  const float width = size.x;
  const float height = size.y;
  bool left = true, right = true, above = true, below = true;
  for (const Vec2 corner : corners) {
    left = left && corner.x < 0;
    right = right && corner.x > width;
    above = above && corner.y < 0;
    below = below && corner.y > height;
  }
  return left || right || above || below;
}

/// Appends a quad as two triangles, leaving out one that has collapsed to a line: SDL's software
/// renderer takes such a triangle and the one before it for an empty rectangle and drops both.
void AddQuad(SpriteMesh& mesh, std::initializer_list<SpriteMesh::Vertex> corners) {
  const int base = static_cast<int>(mesh.vertices.size());
  mesh.vertices.insert(mesh.vertices.end(), corners);
  for (const int second : {1, 2}) {
    const Vec2 a = mesh.vertices[static_cast<std::size_t>(base)].position;
    const Vec2 b = mesh.vertices[static_cast<std::size_t>(base + second)].position;
    const Vec2 c = mesh.vertices[static_cast<std::size_t>(base + second + 1)].position;
    if ((b.x - a.x) * (c.y - a.y) != (c.x - a.x) * (b.y - a.y))
      mesh.indices.insert(mesh.indices.end(), {base, base + second, base + second + 1});
  }
}

/// Where along a → b (0..1) the value crosses a multiple of `step`, strictly between the ends.
void AddCrossings(float from, float to, float step, std::vector<float>& along) {
  if (from == to) return;
  const float low = std::min(from, to);
  const float high = std::max(from, to);
  for (auto k = static_cast<long long>(std::floor(low / step)) + 1; static_cast<float>(k) * step < high; ++k)
    along.push_back((static_cast<float>(k) * step - from) / (to - from));
}

}  // namespace

std::vector<Vec3> TerrainRenderer::WorldSurface() const {
  std::vector<Vec3> world;
  world.reserve(points.size());
  for (const Vec2 point : points) world.push_back(transform().TransformPoint({point.x, point.y, 0.0f}));
  return world;
}

void TerrainRenderer::AddFill(SpriteMesh& mesh, const Camera& camera, bool tiled) const {
  Fill(mesh, CameraPicture{camera}, tiled);
}

void TerrainRenderer::AddFill(SpriteMesh& mesh, const PixelGrid& grid, bool tiled) const {
  Fill(mesh, GridPicture{grid}, tiled);
}

void TerrainRenderer::AddOutline(SpriteMesh& mesh, const Camera& camera) const { Outline(mesh, CameraPicture{camera}); }

void TerrainRenderer::AddOutline(SpriteMesh& mesh, const PixelGrid& grid) const { Outline(mesh, GridPicture{grid}); }

template <typename Picture>
void TerrainRenderer::Fill(SpriteMesh& mesh, const Picture& toPixels, bool tiled) const {
  const std::vector<Vec3> surface = WorldSurface();
  if (surface.size() < 2) return;
  float lowest = surface.front().y;
  for (const Vec3& point : surface) lowest = std::min(lowest, point.y);
  const float bottom = lowest - std::max(depth, 0.0f);
  const float tile = textureScale;
  tiled = tiled && tile > 0.0f;
  const auto at = [&](Vec3 point, float y, Vec2 uv) -> SpriteMesh::Vertex {
    return {toPixels({point.x, y, point.z}), uv};
  };

  std::vector<float> along;
  for (std::size_t i = 0; i + 1 < surface.size(); ++i) {
    const Vec3 a = surface[i];
    const Vec3 b = surface[i + 1];
    if (OffPicture(toPixels.size(),
                   {toPixels(a), toPixels(b), toPixels({a.x, bottom, a.z}), toPixels({b.x, bottom, b.z})}))
      continue;
    if (!tiled) {
      AddQuad(mesh, {at(a, bottom, {}), at(b, bottom, {}), at(b, b.y, {}), at(a, a.y, {})});
      continue;
    }
    // Cut the segment wherever it crosses a tile column or row: each piece then lies over one
    // column and its top stays within one row, so every quad below it maps into a single tile.
    along.assign({0.0f, 1.0f});
    AddCrossings(a.x, b.x, tile, along);
    AddCrossings(a.y, b.y, tile, along);
    std::sort(along.begin(), along.end());
    for (std::size_t j = 0; j + 1 < along.size(); ++j) {
      const Vec3 p0 = a + (b - a) * along[j];
      const Vec3 p1 = a + (b - a) * along[j + 1];
      if (p0.x == p1.x) continue;  // an upright piece covers no area
      const Vec3 middle = (p0 + p1) * 0.5f;
      const float column = std::floor(middle.x / tile);
      const auto topRow = static_cast<long long>(std::floor(middle.y / tile));
      for (auto row = static_cast<long long>(std::floor(bottom / tile)); row <= topRow; ++row) {
        const float rowBase = static_cast<float>(row) * tile;
        const float floorY = std::max(rowBase, bottom);
        const float ceiling0 = row < topRow ? rowBase + tile : p0.y;
        const float ceiling1 = row < topRow ? rowBase + tile : p1.y;
        // Image rows run top to bottom while y runs up; clamping only absorbs rounding at seams.
        const auto uv = [&](float x, float y) {
          return Vec2{Clamp01(x / tile - column), Clamp01(static_cast<float>(row + 1) - y / tile)};
        };
        AddQuad(mesh, {at(p0, floorY, uv(p0.x, floorY)), at(p1, floorY, uv(p1.x, floorY)),
                       at(p1, ceiling1, uv(p1.x, ceiling1)), at(p0, ceiling0, uv(p0.x, ceiling0))});
      }
    }
  }
}

template <typename Picture>
void TerrainRenderer::Outline(SpriteMesh& mesh, const Picture& toPixels) const {
  if (outlineWidth <= 0.0f) return;
  // Coinciding neighbours have no direction between them.
  std::vector<Vec3> line;
  for (const Vec3& point : WorldSurface())
    if (line.empty() || Vec2(point) != Vec2(line.back())) line.push_back(point);
  if (line.size() < 2) return;

  const float half = outlineWidth * 0.5f;
  const auto normal = [&](std::size_t segment) {
    const Vec2 direction = glm::normalize(Vec2(line[segment + 1] - line[segment]));
    return Vec2{-direction.y, direction.x};
  };
  const int base = static_cast<int>(mesh.vertices.size());
  for (std::size_t i = 0; i < line.size(); ++i) {
    const Vec2 before = normal(i == 0 ? 0 : i - 1);
    const Vec2 after = normal(i + 1 == line.size() ? i - 1 : i);
    Vec2 offset = after * half;
    const Vec2 sum = before + after;
    if (glm::length(sum) > 1e-3f) {
      // Mitre the corner so the band keeps its width; sharp corners are capped at twice as far.
      const Vec2 mitre = glm::normalize(sum);
      offset = mitre * (half / std::max(glm::dot(mitre, after), 0.5f));
    }
    const Vec3 point = line[i];
    mesh.vertices.push_back({toPixels({point.x + offset.x, point.y + offset.y, point.z}), {}});
    mesh.vertices.push_back({toPixels({point.x - offset.x, point.y - offset.y, point.z}), {}});
    if (i > 0) {
      const int k = base + static_cast<int>(2 * i);
      mesh.indices.insert(mesh.indices.end(), {k - 2, k - 1, k + 1, k - 2, k + 1, k});
    }
  }
}

}  // namespace cr
