#pragma once
#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <utility>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;

namespace cr {

class Camera;
class DrawList;
class TerrainRenderer;
class TextureCache;

/// One TerrainRenderer's fill and edge kept in square textures on a grid fixed in the world, so that
/// a frame copies pixels instead of filling triangles (ten times dearer on the software renderer).
/// Tiles are rasterised at the zoom rounded up to the next of eight steps per doubling and drawn
/// scaled to the exact one, so a smooth zoom remakes them only when it passes a step; a change of
/// the terrain or its image remakes them too. Tiles out of view for a second are let go.
class TerrainTiles {
 public:
  static constexpr int kTilePixels = 256;

  /// Tiles wholly under the ground are kept in `pictureFormat`, so copying them converts nothing.
  TerrainTiles(SDL_Renderer* renderer, std::uint32_t pictureFormat, TextureCache& textures);
  ~TerrainTiles();
  TerrainTiles(const TerrainTiles&) = delete;
  TerrainTiles& operator=(const TerrainTiles&) = delete;

  /// Adds `terrain` as `camera` sees it to `frame` (number `frameNumber`), images read under
  /// `artDir`. False, adding nothing, when the camera does not look straight at a flat terrain:
  /// it is drawn directly then.
  bool Draw(const TerrainRenderer& terrain, const Camera& camera, const std::filesystem::path& artDir,
            long long frameNumber, DrawList& frame);
  /// The number of the frame Draw last ran in.
  long long lastDrawn() const { return lastDrawn_; }

 private:
  /// A square of the grid, in two parts: rows where the ground's edge meets the sky, blended, and
  /// rows below them that are ground only, copied unblended. Either may be missing.
  struct Tile {
    SDL_Texture* blended = nullptr;
    SDL_Texture* opaque = nullptr;
    int visibleRow = kTilePixels;  // the first row with anything in it
    int opaqueRow = kTilePixels;   // where the ground-only rows start
    long long lastUsed = 0;
  };
  Tile Make(const TerrainRenderer& terrain, int column, int row, float scale, SDL_Texture* image);
  /// Cuts the tile drawn into `drawn` (the render target) into its parts; takes `drawn` over.
  Tile Split(SDL_Texture* drawn);
  static void Release(const Tile& tile);
  void Forget();

  SDL_Renderer* renderer_;
  std::uint32_t pictureFormat_;
  TextureCache& textures_;
  std::map<std::pair<int, int>, Tile> tiles_;
  std::array<float, 13> key_{};  // the numbers the tiles' pixels depend on, with the surface
  std::uint64_t surfaceStamp_ = 0;
  bool flat_ = false;
  std::uintptr_t imageKey_ = 0;
  long long lastDrawn_ = 0;
};

}  // namespace cr
