#include "engine/render/terrain_renderer.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "engine/core/transform.h"
#include "engine/core/type_registry.h"
#include "engine/math/polygon.h"
#include "engine/math/scalar.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_mesh.h"

namespace cr {

/// The picture the mesh is made for: what a camera sees, or a fixed grid.
struct TerrainPicture {
  const Camera* camera = nullptr;
  PixelGrid grid;

  Vec2 size() const {
    return camera ? Vec2(static_cast<float>(camera->pixelWidth()), static_cast<float>(camera->pixelHeight()))
                  : grid.size;
  }
};

namespace {

/// A world point in the mesh's pixels (y down from the top-left corner).
Vec2 ToPixels(const TerrainPicture& picture, Vec3 world) {
  if (!picture.camera) return picture.grid.origin + Vec2(world.x, -world.y) * picture.grid.scale;
  const Vec3 screen = picture.camera->WorldToScreenPoint(world);
  return {screen.x, static_cast<float>(picture.camera->pixelHeight()) - screen.y};
}

/// Whether a convex shape with these pixel corners lies wholly to one side of the picture.
bool OffPicture(const TerrainPicture& picture, std::initializer_list<Vec2> corners) {
  const float width = picture.size().x;
  const float height = picture.size().y;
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

/// The part of a convex polygon on the side of an axis-aligned line where `inside` holds.
template <class Inside, class Cut>
std::vector<Vec2> ClipConvex(const std::vector<Vec2>& polygon, Inside inside, Cut cut) {
  std::vector<Vec2> kept;
  for (std::size_t i = 0; i < polygon.size(); ++i) {
    const Vec2 a = polygon[i];
    const Vec2 b = polygon[(i + 1) % polygon.size()];
    if (inside(a)) kept.push_back(a);
    if (inside(a) != inside(b)) kept.push_back(cut(a, b));
  }
  return kept;
}

/// The part of a convex polygon inside the rectangle `low`..`high`.
std::vector<Vec2> ClipToCell(std::vector<Vec2> polygon, Vec2 low, Vec2 high) {
  const auto atX = [](float x) {
    return [x](Vec2 a, Vec2 b) { return Vec2{x, a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x)}; };
  };
  const auto atY = [](float y) {
    return [y](Vec2 a, Vec2 b) { return Vec2{a.x + (b.x - a.x) * (y - a.y) / (b.y - a.y), y}; };
  };
  polygon = ClipConvex(
      polygon, [&](Vec2 p) { return p.x >= low.x; }, atX(low.x));
  polygon = ClipConvex(
      polygon, [&](Vec2 p) { return p.x <= high.x; }, atX(high.x));
  polygon = ClipConvex(
      polygon, [&](Vec2 p) { return p.y >= low.y; }, atY(low.y));
  return ClipConvex(
      polygon, [&](Vec2 p) { return p.y <= high.y; }, atY(high.y));
}

/// Appends a convex polygon as a fan.
void AddFan(SpriteMesh& mesh, const std::vector<SpriteMesh::Vertex>& corners) {
  if (corners.size() < 3) return;
  const int base = static_cast<int>(mesh.vertices.size());
  mesh.vertices.insert(mesh.vertices.end(), corners.begin(), corners.end());
  for (int i = 1; i + 1 < static_cast<int>(corners.size()); ++i)
    mesh.indices.insert(mesh.indices.end(), {base, base + i, base + i + 1});
}

/// Appends a band of `width` centred on `line`, mitred at the corners.
void AddBand(SpriteMesh& mesh, const TerrainPicture& camera, const std::vector<Vec3>& line, float width) {
  if (line.size() < 2) return;
  const float half = width * 0.5f;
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
    mesh.vertices.push_back({ToPixels(camera, {point.x + offset.x, point.y + offset.y, point.z}), {}});
    mesh.vertices.push_back({ToPixels(camera, {point.x - offset.x, point.y - offset.y, point.z}), {}});
    if (i > 0) {
      const int k = base + static_cast<int>(2 * i);
      mesh.indices.insert(mesh.indices.end(), {k - 2, k - 1, k + 1, k - 2, k + 1, k});
    }
  }
}

// A closed shape's side carries the band when its outward normal points at least this far up.
constexpr float kUpwardFacing = 0.35f;

}  // namespace

const std::vector<Vec3>& TerrainRenderer::WorldSurface() const {
  const Transform& t = transform();
  const Vec3 position = t.position();
  const Quat rotation = t.rotation();
  const Vec3 scale = t.lossyScale();
  Surface& cached = surface_;
  if (cached.stamp != 0 && cached.points == points && cached.position == position && cached.rotation == rotation &&
      cached.scale == scale)
    return cached.world;
  cached.points = points;
  cached.position = position;
  cached.rotation = rotation;
  cached.scale = scale;
  cached.world.clear();
  cached.world.reserve(points.size());
  for (const Vec2 point : points) cached.world.push_back(t.TransformPoint({point.x, point.y, 0.0f}));
  cached.leftToRight =
      std::is_sorted(cached.world.begin(), cached.world.end(), [](const Vec3& a, const Vec3& b) { return a.x < b.x; });
  cached.lowest = cached.world.empty() ? 0.0f : cached.world.front().y;
  for (const Vec3& point : cached.world) cached.lowest = std::min(cached.lowest, point.y);
  static std::uint64_t stamps = 0;
  cached.stamp = ++stamps;
  return cached.world;
}

std::uint64_t TerrainRenderer::surfaceStamp() const {
  WorldSurface();
  return surface_.stamp;
}

std::pair<std::size_t, std::size_t> TerrainRenderer::SegmentsIn(const TerrainPicture& picture, float reach) const {
  const std::vector<Vec3>& surface = WorldSurface();
  const std::size_t segments = surface.size() < 2 ? 0 : surface.size() - 1;
  if (picture.camera || !surface_.leftToRight || !(picture.grid.scale > 0)) return {0, segments};
  // A pixel of slack besides: the segments' own tests decide, this only leaves out the far ones.
  const float slack = reach + 1.0f / picture.grid.scale;
  const float left = -picture.grid.origin.x / picture.grid.scale - slack;
  const float right = (picture.grid.size.x - picture.grid.origin.x) / picture.grid.scale + slack;
  // Segment i runs from point i to point i + 1.
  const auto firstEnd =
      std::lower_bound(surface.begin() + 1, surface.end(), left, [](const Vec3& p, float x) { return p.x < x; });
  const auto pastStart =
      std::upper_bound(surface.begin(), surface.end() - 1, right, [](float x, const Vec3& p) { return x < p.x; });
  const auto first = static_cast<std::size_t>(firstEnd - surface.begin()) - 1;
  const auto last = static_cast<std::size_t>(pastStart - surface.begin());
  return {first, std::max(first, last)};
}

void TerrainRenderer::AddFill(SpriteMesh& mesh, const Camera& camera, bool tiled) const {
  AddFill(mesh, TerrainPicture{&camera, {}}, tiled);
}

void TerrainRenderer::AddFill(SpriteMesh& mesh, const PixelGrid& grid, bool tiled) const {
  AddFill(mesh, TerrainPicture{nullptr, grid}, tiled);
}

void TerrainRenderer::AddOutline(SpriteMesh& mesh, const Camera& camera) const {
  AddOutline(mesh, TerrainPicture{&camera, {}});
}

void TerrainRenderer::AddOutline(SpriteMesh& mesh, const PixelGrid& grid) const {
  AddOutline(mesh, TerrainPicture{nullptr, grid});
}

void TerrainRenderer::AddFill(SpriteMesh& mesh, const TerrainPicture& camera, bool tiled) const {
  if (closed)
    AddClosedFill(mesh, camera, tiled);
  else
    AddOpenFill(mesh, camera, tiled);
}

const std::vector<std::vector<Vec2>>& TerrainRenderer::Triangles() const {
  if (triangulatedPoints_ != points) {
    triangulatedPoints_ = points;
    triangles_.clear();
    ConvexPieces(points, 3, triangles_);  // a self-crossing outline keeps the triangles found
  }
  return triangles_;
}

void TerrainRenderer::AddClosedFill(SpriteMesh& mesh, const TerrainPicture& camera, bool tiled) const {
  const float tile = textureScale;
  tiled = tiled && tile > 0.0f;
  std::vector<SpriteMesh::Vertex> corners;
  for (const std::vector<Vec2>& local : Triangles()) {
    std::vector<Vec2> world;
    for (const Vec2 p : local) world.push_back(Vec2(transform().TransformPoint({p.x, p.y, 0.0f})));
    const float z = transform().position().z;
    if (OffPicture(camera,
                   {ToPixels(camera, {world[0], z}), ToPixels(camera, {world[1], z}), ToPixels(camera, {world[2], z})}))
      continue;
    if (!tiled) {
      corners.clear();
      for (const Vec2 p : world) corners.push_back({ToPixels(camera, {p, z}), {}});
      AddFan(mesh, corners);
      continue;
    }
    // One piece per tile of the image's world grid, so each piece's coordinates stay within 0..1.
    Vec2 low = world[0];
    Vec2 high = world[0];
    for (const Vec2 p : world) {
      low = glm::min(low, p);
      high = glm::max(high, p);
    }
    for (float column = std::floor(low.x / tile); column * tile < high.x; ++column)
      for (float row = std::floor(low.y / tile); row * tile < high.y; ++row) {
        const Vec2 cellLow{column * tile, row * tile};
        corners.clear();
        for (const Vec2 p : ClipToCell(world, cellLow, cellLow + Vec2{tile, tile}))
          corners.push_back(
              {ToPixels(camera, {p, z}), {Clamp01(p.x / tile - column), Clamp01(row + 1.0f - p.y / tile)}});
        AddFan(mesh, corners);
      }
  }
}

void TerrainRenderer::AddOpenFill(SpriteMesh& mesh, const TerrainPicture& camera, bool tiled) const {
  const std::vector<Vec3>& surface = WorldSurface();
  if (surface.size() < 2) return;
  const float bottom = surface_.lowest - std::max(depth, 0.0f);
  const float tile = textureScale;
  tiled = tiled && tile > 0.0f;
  const auto at = [&](Vec3 point, float y, Vec2 uv) -> SpriteMesh::Vertex {
    return {ToPixels(camera, {point.x, y, point.z}), uv};
  };

  std::vector<float> along;
  const auto [firstSegment, lastSegment] = SegmentsIn(camera, 0.0f);
  for (std::size_t i = firstSegment; i < lastSegment; ++i) {
    const Vec3 a = surface[i];
    const Vec3 b = surface[i + 1];
    if (OffPicture(camera, {ToPixels(camera, a), ToPixels(camera, b), ToPixels(camera, {a.x, bottom, a.z}),
                            ToPixels(camera, {b.x, bottom, b.z})}))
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
      // SDL's software renderer crashes on textured pieces far off the picture: leave them out.
      if (OffPicture(camera, {ToPixels(camera, p0), ToPixels(camera, p1), ToPixels(camera, {p0.x, bottom, p0.z}),
                              ToPixels(camera, {p1.x, bottom, p1.z})}))
        continue;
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

void TerrainRenderer::AddOutline(SpriteMesh& mesh, const TerrainPicture& camera) const {
  if (outlineWidth <= 0.0f) return;
  // Coinciding neighbours have no direction between them. An open band is made only where it may
  // show, with two more points each side so that its corners there are mitred as in the whole band.
  const std::vector<Vec3>& surface = WorldSurface();
  std::size_t from = 0, to = surface.size();
  if (!closed) {
    // A mitre reaches out at most twice the half width.
    const auto [firstSegment, lastSegment] = SegmentsIn(camera, outlineWidth);
    if (firstSegment == lastSegment) return;
    from = firstSegment >= 2 ? firstSegment - 2 : 0;
    to = std::min(surface.size(), lastSegment + 3);
  }
  std::vector<Vec3> line;
  for (std::size_t i = from; i < to; ++i)
    if (line.empty() || Vec2(surface[i]) != Vec2(line.back())) line.push_back(surface[i]);
  if (!closed) {
    // Grass grows on what faces up: a pit's wall or a cliff carries no band.
    std::vector<Vec3> run;
    for (std::size_t i = 0; i + 1 < line.size(); ++i) {
      if (glm::normalize(Vec2(line[i + 1] - line[i])).x > kUpwardFacing) {
        if (run.empty()) run.push_back(line[i]);
        run.push_back(line[i + 1]);
      } else if (!run.empty()) {
        AddBand(mesh, camera, run, outlineWidth);
        run.clear();
      }
    }
    if (!run.empty()) AddBand(mesh, camera, run, outlineWidth);
    return;
  }
  if (line.size() < 3) return;
  std::vector<Vec2> outline;
  for (const Vec3& point : line) outline.push_back(Vec2(point));
  const float winding = TwiceSignedArea(outline) < 0.0f ? -1.0f : 1.0f;
  const std::size_t n = line.size();
  const auto upward = [&](std::size_t i) {
    // A counter-clockwise outline's outward normal is the direction turned right: (d.y, -d.x).
    const Vec2 d = glm::normalize(Vec2(line[(i + 1) % n] - line[i]));
    return -d.x * winding > kUpwardFacing;
  };
  // Start the walk on a side that does not carry the band, so that no run is split at the seam.
  std::size_t start = 0;
  while (start < n && upward(start)) ++start;
  if (start == n) {
    line.push_back(line.front());
    AddBand(mesh, camera, line, outlineWidth);
    return;
  }
  std::vector<Vec3> run;
  for (std::size_t k = 1; k <= n; ++k) {
    const std::size_t i = (start + k) % n;
    if (upward(i)) {
      if (run.empty()) run.push_back(line[i]);
      run.push_back(line[(i + 1) % n]);
    } else if (!run.empty()) {
      AddBand(mesh, camera, run, outlineWidth);
      run.clear();
    }
  }
  AddBand(mesh, camera, run, outlineWidth);
}

void TerrainRenderer::Bind(TypeBuilder<TerrainRenderer>& type) {
  CR_FIELDS(type, points, closed, depth, textureScale, fillColor, outlineColor, outlineWidth, sortingLayer,
            sortingOrder);
  CR_ASSET_FIELDS(type, Art, texture);
}

}  // namespace cr
