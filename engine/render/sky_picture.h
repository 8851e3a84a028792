#pragma once
#include <cstdint>
#include <vector>

#include "engine/math/types.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace cr {

class DrawList;
class SkyGradient;

/// A SkyGradient drawn once into a picture-sized texture, one colour a row, and copied 1:1 (and
/// unblended) each frame after: one copy instead of hundreds of band fills. Made again when the
/// colours or the picture's size change.
class SkyPicture {
 public:
  SkyPicture(SDL_Renderer* renderer, std::uint32_t pictureFormat) : renderer_(renderer), format_(pictureFormat) {}
  ~SkyPicture();
  SkyPicture(const SkyPicture&) = delete;
  SkyPicture& operator=(const SkyPicture&) = delete;

  /// Adds `sky` over a picture `width` × `height` pixels to `frame`.
  void Draw(const SkyGradient& sky, int width, int height, DrawList& frame);

 private:
  bool Make(const SkyGradient& sky, int width, int height);

  SDL_Renderer* renderer_;
  std::uint32_t format_;
  SDL_Texture* texture_ = nullptr;
  std::vector<Color> colors_;
  int width_ = 0, height_ = 0;
};

}  // namespace cr
