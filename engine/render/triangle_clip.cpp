/*
 * Cuts triangles to a rectangle by trimming each one against the four sides in turn. ClipTriangles
 * passes a small polygon through KeepInside once per side, with Between making the new corners,
 * and splits what remains into triangles again.
 */
#include "engine/render/triangle_clip.h"

#include <cmath>

namespace cr {
namespace {

SDL_Vertex Between(const SDL_Vertex& a, const SDL_Vertex& b, float t) {
  const auto mix = [t](float from, float to) { return from + (to - from) * t; };
  const auto mixByte = [t](Uint8 from, Uint8 to) {
    // Rounded to nearest, where a bare cast would cut off: halfway from 0 to 255 is 127.5 and
    // gives 128.
    return static_cast<Uint8>(std::lround(static_cast<float>(from) + (static_cast<float>(to) - from) * t));
  };
  return {{mix(a.position.x, b.position.x), mix(a.position.y, b.position.y)},
          {mixByte(a.color.r, b.color.r), mixByte(a.color.g, b.color.g), mixByte(a.color.b, b.color.b),
           mixByte(a.color.a, b.color.a)},
          {mix(a.tex_coord.x, b.tex_coord.x), mix(a.tex_coord.y, b.tex_coord.y)}};
}

/// Keeps the part of `polygon` where `inside` (a signed distance to one side of the box) is not negative.
template <typename Distance>
void KeepInside(std::vector<SDL_Vertex>& polygon, std::vector<SDL_Vertex>& kept, Distance inside) {
  kept.clear();
  for (std::size_t i = 0; i < polygon.size(); ++i) {
    const SDL_Vertex& a = polygon[i];
    // The last corner pairs with the first, closing the outline.
    const SDL_Vertex& b = polygon[(i + 1) % polygon.size()];
    const float da = inside(a), db = inside(b);
    if (da >= 0) kept.push_back(a);
    // Distances of 30 and -10 put the crossing at 30 / 40 = 0.75 of the way. The signs differ
    // here, so the divisor is never zero.
    if ((da >= 0) != (db >= 0)) kept.push_back(Between(a, b, da / (da - db)));
  }
  polygon.swap(kept);
}

}  // namespace

void ClipTriangles(const std::vector<SDL_Vertex>& vertices, const int* indices, int indexCount, const SDL_FRect& box,
                   std::vector<SDL_Vertex>& clippedVertices, std::vector<int>& clippedIndices) {
  // The output vectors are emptied before the input is read, so they must not be the same ones.
  clippedVertices.clear();
  clippedIndices.clear();
  std::vector<SDL_Vertex> polygon, kept;
  for (int i = 0; i + 2 < indexCount; i += 3) {
    polygon.assign({vertices[static_cast<std::size_t>(indices[i])], vertices[static_cast<std::size_t>(indices[i + 1])],
                    vertices[static_cast<std::size_t>(indices[i + 2])]});
    KeepInside(polygon, kept, [&](const SDL_Vertex& v) { return v.position.x - box.x; });
    KeepInside(polygon, kept, [&](const SDL_Vertex& v) { return box.x + box.w - v.position.x; });
    KeepInside(polygon, kept, [&](const SDL_Vertex& v) { return v.position.y - box.y; });
    KeepInside(polygon, kept, [&](const SDL_Vertex& v) { return box.y + box.h - v.position.y; });
    // A triangle wholly outside has lost all its corners by now.
    if (polygon.size() < 3) continue;
    const int first = static_cast<int>(clippedVertices.size());
    clippedVertices.insert(clippedVertices.end(), polygon.begin(), polygon.end());
    // Clipping keeps the polygon convex, so a fan covers it: five corners give (0,1,2), (0,2,3)
    // and (0,3,4), offset by first.
    for (int k = 1; k + 1 < static_cast<int>(polygon.size()); ++k)
      clippedIndices.insert(clippedIndices.end(), {first, first + k, first + k + 1});
  }
}

}  // namespace cr
