/*
 * Draws a flat terrain seen straight on by copying cached square textures. Draw first checks that
 * the camera maps the terrain's plane by one scale and a shift, then works out which grid squares
 * the picture spans and adds their parts to the frame's draw list. A missing square goes through
 * Make, which renders it into a target texture, and Split, which cuts that into a blended and an
 * unblended part. The tile map owns these textures, so whatever removes an entry has to release
 * them as well.
 */
#include "engine/render/terrain_tiles.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/sprite_mesh.h"
#include "engine/render/terrain_renderer.h"
#include "engine/render/texture_cache.h"

namespace cr {
namespace {

constexpr float kTile = static_cast<float>(TerrainTiles::kTilePixels);
constexpr float kStepsPerDoubling = 8.0f;
// Counted in frame numbers: a tile last used in frame 100 is kept through frame 160 and let go in
// 161.
constexpr long long kKeepFrames = 60;

/// A camera pixel (y down) of a world point.
Vec2 PixelOf(const Camera& camera, Vec3 world) {
  // The camera's y grows upwards, the picture's downwards: in a picture 600 pixels high, a screen
  // y of 100 becomes 500.
  const Vec3 screen = camera.WorldToScreenPoint(world);
  return {screen.x, static_cast<float>(camera.pixelHeight()) - screen.y};
}

/// Whether any of the mesh's vertices' bounding box overlaps the tile.
bool Touches(const SpriteMesh& mesh) {
  if (mesh.indices.empty()) return false;
  // Starting from the inverted infinite box, the first vertex sets both corners.
  Vec2 low(INFINITY), high(-INFINITY);
  for (const SpriteMesh::Vertex& v : mesh.vertices) {
    low = glm::min(low, v.position);
    high = glm::max(high, v.position);
  }
  // A box that only meets the tile's border does not count. The test may pass although no triangle
  // covers the tile; Split then finds only clear rows and keeps no texture.
  return high.x > 0 && high.y > 0 && low.x < kTile && low.y < kTile;
}

}  // namespace

TerrainTiles::TerrainTiles(SDL_Renderer* renderer, std::uint32_t pictureFormat, TextureCache& textures)
    : renderer_(renderer), pictureFormat_(pictureFormat), textures_(textures) {}

// The renderer must still exist here, because SDL destroys a renderer's textures together with it.
TerrainTiles::~TerrainTiles() { Forget(); }

void TerrainTiles::Forget() {
  for (auto& [at, tile] : tiles_) Release(tile);
  tiles_.clear();
}

bool TerrainTiles::Draw(const TerrainRenderer& terrain, const Camera& camera, const std::filesystem::path& artDir,
                        long long frameNumber, DrawList& frame) {
  // Set before the early returns, so a terrain that ends up drawn directly counts as drawn too.
  lastDrawn_ = frameNumber;
  const std::vector<Vec3>& surface = terrain.WorldSurface();
  // True although nothing was added: there is no ground to show, so the caller need not draw it
  // directly either.
  if (surface.size() < 2) return true;
  const float z = surface.front().z;
  // A surface that changed is looked at again; one that did not is as flat as it was.
  const std::uint64_t stamp = terrain.surfaceStamp();
  const bool surfaceChanged = stamp != surfaceStamp_;
  if (surfaceChanged) {
    flat_ = std::all_of(surface.begin(), surface.end(), [z](const Vec3& p) { return p.z == z; });
    surfaceStamp_ = stamp;
  }
  if (!flat_) return false;
  // Straight on, the camera maps the terrain's plane by one scale and a shift.
  const Vec2 origin = PixelOf(camera, {0, 0, z});
  const Vec2 alongX = PixelOf(camera, {1, 0, z}) - origin;
  const Vec2 alongY = PixelOf(camera, {0, 1, z}) - origin;
  const float scale = alongX.x;
  const float tolerance = 1e-4f * scale;
  // At scale 50 the steps must be (50, 0) and (0, -50) to within 0.005; y is negative because
  // picture rows run down. A rolled, mirrored or unevenly scaled view fails. Writing the first
  // test as a negation also turns away NaN.
  if (!(scale > 0) || !std::isfinite(scale) || std::abs(alongX.y) > tolerance || std::abs(alongY.x) > tolerance ||
      std::abs(alongY.y + scale) > tolerance)
    return false;
  // For scale 50, log2 is about 5.64, times 8 is 45.2, rounded up 46, and 2^(46/8) is about 53.8.
  // Rounding up means tiles are only ever shrunk when copied, by less than a tenth.
  const float rasterScale = std::exp2(std::ceil(std::log2(scale) * kStepsPerDoubling) / kStepsPerDoubling);

  SDL_Texture* image = nullptr;
  if (!terrain.texture.empty() && terrain.textureScale > 0) {
    // Asks for the image at the raster's resolution and not the camera's, so the size stays the
    // same between two zoom steps.
    const int tilePixels = static_cast<int>(std::ceil(terrain.textureScale * rasterScale));
    if (const TextureCache::Texture* loaded = textures_.Get(artDir / terrain.texture, tilePixels))
      image = loaded->native;
  }
  // With the surface's stamp, every number the tiles' pixels depend on: a frame walks no points.
  const std::array<float, 13> key{
      rasterScale,           terrain.closed ? 1.0f : 0.0f, terrain.depth,          terrain.textureScale,
      terrain.outlineWidth,  terrain.fillColor.r,          terrain.fillColor.g,    terrain.fillColor.b,
      terrain.fillColor.a,   terrain.outlineColor.r,       terrain.outlineColor.g, terrain.outlineColor.b,
      terrain.outlineColor.a};
  // The image is told apart by its user data and not by its address, which can be handed out again
  // after a texture is destroyed. 0 stands for no image.
  const auto imageKey = image ? reinterpret_cast<std::uintptr_t>(SDL_GetTextureUserData(image)) : 0;
  if (surfaceChanged || key != key_ || imageKey != imageKey_) {
    Forget();
    key_ = key;
    imageKey_ = imageKey;
  }

  // Picture corners on the raster grid, then the tiles they span.
  const float toRaster = rasterScale / scale;
  const Vec2 picture(static_cast<float>(camera.pixelWidth()), static_cast<float>(camera.pixelHeight()));
  // Raster coordinates have the world's origin at 0. With the origin at picture x 400 of 800 and
  // scale 50, the picture runs from about -430.5 to 430.5.
  const Vec2 low = -origin * toRaster;
  const Vec2 high = (picture - origin) * toRaster;
  // Floor, not a plain cast, because columns left of the origin are negative: -430.5 / 256 is
  // -1.68 and belongs to column -2, while a cast would give -1 and leave a strip bare.
  const int firstColumn = static_cast<int>(std::floor(low.x / kTile));
  const int lastColumn = static_cast<int>(std::floor(high.x / kTile));
  const int firstRow = static_cast<int>(std::floor(low.y / kTile));
  const int lastRow = static_cast<int>(std::floor(high.y / kTile));
  // Edges rounded once per grid line, so neighbouring tiles meet without gaps.
  const float toPicture = scale / rasterScale;
  // With a tile 237.84 picture pixels wide and the origin at 0, the edges fall at 0, 238, 476, 714
  // and 951, so widths vary by a pixel but each right edge is the next tile's left one.
  const auto edgeX = [&](int column) { return std::round(origin.x + static_cast<float>(column) * kTile * toPicture); };
  for (int column = firstColumn; column <= lastColumn; ++column)
    for (int row = firstRow; row <= lastRow; ++row) {
      auto found = tiles_.find({column, row});
      // Squares without ground are stored as well, as tiles with no textures, so they are not
      // rasterised again in the next frame.
      if (found == tiles_.end())
        found = tiles_.emplace(std::pair{column, row}, Make(terrain, column, row, rasterScale, image)).first;
      Tile& tile = found->second;
      // Make leaves this at 0; without the current number the sweep at the end could release a
      // tile that was just added to the frame.
      tile.lastUsed = frameNumber;
      const float left = edgeX(column), width = edgeX(column + 1) - left;
      const auto edgeY = [&](int pixelRow) {
        return std::round(origin.y + (static_cast<float>(row) * kTile + static_cast<float>(pixelRow)) * toPicture);
      };
      // Both parts share the rounded ground edge, and bottom equals the top edge of the row below,
      // so neither joint leaves a gap.
      const float edge = edgeY(tile.visibleRow), ground = edgeY(tile.opaqueRow), bottom = edgeY(kTilePixels);
      if (tile.blended)
        frame.AddCopy(tile.blended, {0, tile.visibleRow, kTilePixels, tile.opaqueRow - tile.visibleRow},
                      {left, edge, width, ground - edge});
      // This texture holds only the rows from opaqueRow down, hence its source starts at row 0.
      if (tile.opaque)
        frame.AddCopy(tile.opaque, {0, 0, kTilePixels, kTilePixels - tile.opaqueRow},
                      {left, ground, width, bottom - ground});
    }
  // One tile of the ring just out of view is made ahead per frame, so driving on rarely has to
  // make a whole row or column at once.
  bool madeAhead = false;
  // The scan stops at the first tile it had to make. With 4 by 3 tiles in view the ring has 18, so
  // it is complete after 18 frames of a still camera; ring tiles passed on the way have their age
  // renewed.
  for (int column = firstColumn - 1; column <= lastColumn + 1 && !madeAhead; ++column)
    for (int row = firstRow - 1; row <= lastRow + 1 && !madeAhead; ++row) {
      const bool ring = column < firstColumn || column > lastColumn || row < firstRow || row > lastRow;
      if (!ring) continue;
      auto [slot, fresh] = tiles_.try_emplace({column, row});
      if (fresh) slot->second = Make(terrain, column, row, rasterScale, image);
      // Has to follow Make, whose result overwrites the whole tile, lastUsed included.
      slot->second.lastUsed = frameNumber;
      madeAhead = fresh;
    }
  // Runs after the tiles in view were marked with this frame's number, so no texture just added to
  // the frame is destroyed.
  std::erase_if(tiles_, [&](const auto& entry) {
    if (entry.second.lastUsed + kKeepFrames >= frameNumber) return false;
    Release(entry.second);
    return true;
  });
  return true;
}

TerrainTiles::Tile TerrainTiles::Make(const TerrainRenderer& terrain, int column, int row, float scale,
                                      SDL_Texture* image) {
  // The shift puts the tile's top left corner at 0: for column 2 it is -512, so raster x 600 lands
  // on the tile's pixel 88.
  const PixelGrid grid{{-static_cast<float>(column) * kTile, -static_cast<float>(row) * kTile}, scale, {kTile, kTile}};
  SpriteMesh fill, outline;
  terrain.AddFill(fill, grid, image != nullptr);
  terrain.AddOutline(outline, grid);
  if (!Touches(fill) && !Touches(outline)) return {};
  SDL_Texture* drawn =
      SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, kTilePixels, kTilePixels);
  if (!drawn) return {};
  SDL_SetTextureBlendMode(drawn, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(drawn, SDL_ScaleModeNearest);  // seams would show between filtered tiles
  DrawList pixels;
  // Split takes alpha 0 to mean no ground, so the tile has to start out transparent.
  pixels.Begin({0, 0, 0, 0}, kTilePixels, kTilePixels);
  pixels.Add(image, terrain.fillColor, fill);
  pixels.Add(nullptr, terrain.outlineColor, outline);
  SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
  SDL_SetRenderTarget(renderer_, drawn);
  pixels.Submit(renderer_);
  // Split reads back from the current render target, so the previous one may be restored only
  // afterwards.
  Tile tile = Split(drawn);
  SDL_SetRenderTarget(renderer_, previous);
  return tile;
}

TerrainTiles::Tile TerrainTiles::Split(SDL_Texture* drawn) {
  Tile tile;
  tile.blended = drawn;
  constexpr int kPitch = kTilePixels * 4;
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(kPitch) * kTilePixels);
  if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), kPitch) != 0) {
    tile.visibleRow = tile.opaqueRow = 0;
    DrawList::Stamp(drawn);
    return tile;
  }
  // RGBA32 is a byte order, so alpha is the fourth byte on any machine: pixel (2, 1) has it at
  // 1024 + 8 + 3 = 1035.
  const auto alphaOf = [&](int x, int y) { return pixels[static_cast<std::size_t>(y * kPitch + x * 4 + 3)]; };
  const auto rowWhere = [&](int y, auto test) {
    for (int x = 0; x < kTilePixels; ++x)
      if (!test(alphaOf(x, y))) return false;
    return true;
  };
  tile.visibleRow = 0;
  while (tile.visibleRow < kTilePixels && rowWhere(tile.visibleRow, [](int a) { return a == 0; })) ++tile.visibleRow;
  tile.opaqueRow = kTilePixels;
  // Scans upwards and stops at visibleRow. With rows 0 to 99 clear, 100 to 139 mixed and the rest
  // solid, visibleRow is 100 and opaqueRow 140. A solid row above a mixed one stays in the blended
  // part.
  while (tile.opaqueRow > tile.visibleRow && rowWhere(tile.opaqueRow - 1, [](int a) { return a == 255; }))
    --tile.opaqueRow;
  // Rows wholly under the ground go unblended in the picture's own format: several times cheaper
  // to copy scaled than blended ones.
  const int opaqueRows = kTilePixels - tile.opaqueRow;
  // The buffer and its pitch are laid out for four bytes per pixel, so other picture formats keep
  // everything blended.
  if (opaqueRows > 0 && SDL_BYTESPERPIXEL(pictureFormat_) == 4) {
    const SDL_Rect rows{0, tile.opaqueRow, kTilePixels, opaqueRows};
    tile.opaque = SDL_CreateTexture(renderer_, pictureFormat_, SDL_TEXTUREACCESS_STATIC, kTilePixels, opaqueRows);
    // Reuses the buffer, since the alpha scan is finished; the rows come from the render target
    // again, converted by SDL.
    if (!tile.opaque || SDL_RenderReadPixels(renderer_, &rows, pictureFormat_, pixels.data(), kPitch) != 0 ||
        SDL_UpdateTexture(tile.opaque, nullptr, pixels.data(), kPitch) != 0) {
      if (tile.opaque) SDL_DestroyTexture(tile.opaque);
      tile.opaque = nullptr;
    }
  }
  // Without the second texture the solid rows are drawn from the blended one, which still holds
  // the whole tile.
  if (!tile.opaque) tile.opaqueRow = kTilePixels;
  if (tile.opaque) {
    SDL_SetTextureBlendMode(tile.opaque, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(tile.opaque, SDL_ScaleModeNearest);
    DrawList::Stamp(tile.opaque);
  }
  // Nothing is left to blend when the tile is all clear (256 and 256), all solid (0 and 0), or
  // clear rows meet solid ones directly.
  if (tile.visibleRow >= tile.opaqueRow) {
    SDL_DestroyTexture(drawn);
    tile.blended = nullptr;
  } else {
    DrawList::Stamp(drawn);
  }
  return tile;
}

// The tile's pointers dangle afterwards, so the caller must drop the entry at once.
void TerrainTiles::Release(const Tile& tile) {
  if (tile.blended) SDL_DestroyTexture(tile.blended);
  if (tile.opaque) SDL_DestroyTexture(tile.opaque);
}

}  // namespace cr
