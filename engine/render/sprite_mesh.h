#pragma once
#include <vector>

#include "engine/math/types.h"

namespace cr {

class Camera;
class SpriteRenderer;

/// The triangles of one sprite as the renderer takes them: positions in pixels with y down from
/// the top-left corner, texture coordinates in 0..1.
struct SpriteMesh {
  struct Vertex {
    Vec2 position;
    Vec2 uv;
  };
  std::vector<Vertex> vertices;
  std::vector<int> indices;

  void Clear();
  /// Appends the sprite's rectangle. A scrolled image (textureOffset) is cut at its wrap-around
  /// seams into up to four pieces, because texture coordinates outside 0..1 are refused.
  void AddRectangle(const SpriteRenderer& sprite, const Camera& camera);
  /// Appends the ellipse inscribed in the sprite's rectangle as a fan of `segments` triangles.
  void AddEllipse(const SpriteRenderer& sprite, const Camera& camera, int segments);
};

}  // namespace cr
