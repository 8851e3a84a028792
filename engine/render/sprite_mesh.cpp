#include "engine/render/sprite_mesh.h"

#include <cmath>
#include <numbers>

#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"

namespace cr {
namespace {

/// Maps rectangle fractions (s, t) to renderer pixels; the sprite's world rectangle is affine in
/// (s, t), so three transformed points give every other one.
class RectangleProjector {
 public:
  RectangleProjector(const SpriteRenderer& sprite, const Camera& camera)
      : camera_(camera),
        origin_(sprite.RectanglePoint(0, 0)),
        alongS_(sprite.RectanglePoint(1, 0) - origin_),
        alongT_(sprite.RectanglePoint(0, 1) - origin_) {}

  Vec2 operator()(float s, float t) const {
    const Vec3 screen = camera_.WorldToScreenPoint(origin_ + s * alongS_ + t * alongT_);
    return {screen.x, static_cast<float>(camera_.pixelHeight()) - screen.y};
  }

 private:
  const Camera& camera_;
  Vec3 origin_;
  Vec3 alongS_;
  Vec3 alongT_;
};

/// A stretch of the rectangle along one axis and the stretch of the image shown on it.
struct Span {
  float from, to;
  float imageFrom, imageTo;
};

/// One span, or two when the scrolled image wraps around inside the rectangle.
int SpansFor(float offset, Span spans[2]) {
  const float shift = offset - std::floor(offset);
  if (shift == 0.0f) {
    spans[0] = {0, 1, 0, 1};
    return 1;
  }
  spans[0] = {0, 1 - shift, shift, 1};
  spans[1] = {1 - shift, 1, 0, shift};
  return 2;
}

}  // namespace

void SpriteMesh::Clear() {
  vertices.clear();
  indices.clear();
}

void SpriteMesh::AddRectangle(const SpriteRenderer& sprite, const Camera& camera) {
  const RectangleProjector project(sprite, camera);
  Span acrossS[2], acrossT[2];
  const int countS = SpansFor(sprite.textureOffset.x, acrossS);
  const int countT = SpansFor(sprite.textureOffset.y, acrossT);
  for (int i = 0; i < countS; ++i)
    for (int j = 0; j < countT; ++j) {
      const Span& a = acrossS[i];
      const Span& b = acrossT[j];
      const int base = static_cast<int>(vertices.size());
      // Image rows run top to bottom while t runs bottom to top.
      vertices.push_back({project(a.from, b.from), {a.imageFrom, 1 - b.imageFrom}});
      vertices.push_back({project(a.to, b.from), {a.imageTo, 1 - b.imageFrom}});
      vertices.push_back({project(a.to, b.to), {a.imageTo, 1 - b.imageTo}});
      vertices.push_back({project(a.from, b.to), {a.imageFrom, 1 - b.imageTo}});
      indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
}

void SpriteMesh::AddEllipse(const SpriteRenderer& sprite, const Camera& camera, int segments) {
  const RectangleProjector project(sprite, camera);
  const int centre = static_cast<int>(vertices.size());
  vertices.push_back({project(0.5f, 0.5f), {0.5f, 0.5f}});
  for (int i = 0; i < segments; ++i) {
    const float angle = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(segments);
    const float s = 0.5f + 0.5f * std::cos(angle);
    const float t = 0.5f + 0.5f * std::sin(angle);
    vertices.push_back({project(s, t), {s, 1 - t}});
    indices.insert(indices.end(), {centre, centre + 1 + i, centre + 1 + (i + 1) % segments});
  }
}

}  // namespace cr
