#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/math/types.h"

namespace cr {

class Camera;
struct SpriteMesh;
struct TerrainPicture;

/// A picture whose pixels lie on a fixed grid in the world: world (x, y) lands on pixel
/// `origin + (x, -y) * scale` (y down), and the picture is `size` pixels.
struct PixelGrid {
  Vec2 origin{0, 0};
  float scale = 1;
  Vec2 size{0, 0};
};

/// Draws ground: the area under a surface line filled straight down (in the world) to a flat
/// bottom with a repeating image, and a band along the surface line (its grass edge); or, when
/// `closed`, the inside of an outline (a floating ledge, an overhang, the rock over a tunnel) with
/// the band along its upward-facing sides only. Drawn in the sprite pass, sorted with the sprites
/// by layer and order; at equal layer and order the terrain is drawn first, under the sprites.
class TerrainRenderer : public Component {
 public:
  CR_COMPONENT(TerrainRenderer, Component);

  // Scene fields.
  /// The ground's surface in the object's local space, left to right; the transform moves, turns
  /// and scales it.
  std::vector<Vec2> points;
  /// The points outline a simple closed shape (either winding; the last joins the first).
  bool closed = false;
  /// How far the fill reaches below the surface's lowest point, in world units.
  float depth = 20.0f;
  /// Image path under assets/art, repeated over the fill on a world-aligned grid; empty fills
  /// with `fillColor` alone. An image that cannot be read also leaves the plain colour.
  std::string texture;
  /// The world size of one (square) repeat of the image.
  float textureScale = 4.0f;
  /// Multiplies the image's colours, or is the fill's colour without an image.
  Color fillColor{1.0f, 1.0f, 1.0f, 1.0f};
  /// The band centred on the surface line; a width of 0 draws none.
  Color outlineColor{0.3f, 0.6f, 0.2f, 1.0f};
  /// The band's width in world units.
  float outlineWidth = 0.25f;
  /// Drawing order, as SpriteRenderer's.
  std::string sortingLayer = "Default";
  int sortingOrder = 0;

  /// The surface points in world space; worked out again only when the points or the object's
  /// pose changed since the last call.
  const std::vector<Vec3>& WorldSurface() const;
  /// Changes whenever WorldSurface does.
  std::uint64_t surfaceStamp() const;
  /// Appends the fill as `camera` sees it. `tiled` cuts it at every seam of the image's world
  /// grid (textureScale apart) and gives each piece its tile's texture coordinates, which must
  /// stay within 0..1; otherwise it is one quad per surface segment. Segments whose fill is wholly
  /// off the picture are left out.
  void AddFill(SpriteMesh& mesh, const Camera& camera, bool tiled) const;
  /// The same, in a picture on a fixed grid.
  void AddFill(SpriteMesh& mesh, const PixelGrid& grid, bool tiled) const;
  /// Appends the surface band, mitred at the corners, as `camera` sees it.
  void AddOutline(SpriteMesh& mesh, const Camera& camera) const;
  /// The same, in a picture on a fixed grid.
  void AddOutline(SpriteMesh& mesh, const PixelGrid& grid) const;

 private:
  void AddFill(SpriteMesh& mesh, const TerrainPicture& camera, bool tiled) const;
  void AddOutline(SpriteMesh& mesh, const TerrainPicture& camera) const;
  void AddOpenFill(SpriteMesh& mesh, const TerrainPicture& camera, bool tiled) const;
  void AddClosedFill(SpriteMesh& mesh, const TerrainPicture& camera, bool tiled) const;
  /// The closed outline's triangles in local space, made again when the points change.
  const std::vector<std::vector<Vec2>>& Triangles() const;

  /// The surface segments [first, last) that may show in `picture`: those reaching within `reach`
  /// world units of its columns when the surface runs left to right, else all of them.
  std::pair<std::size_t, std::size_t> SegmentsIn(const TerrainPicture& picture, float reach) const;

  // Run-time state.
  mutable std::vector<Vec2> triangulatedPoints_;
  mutable std::vector<std::vector<Vec2>> triangles_;
  struct Surface {
    std::vector<Vec2> points;  // what it was made from
    Vec3 position{0, 0, 0};
    Quat rotation{1, 0, 0, 0};
    Vec3 scale{1, 1, 1};
    std::vector<Vec3> world;
    bool leftToRight = false;  // x never decreases along it
    float lowest = 0;
    std::uint64_t stamp = 0;
  };
  mutable Surface surface_;
};

}  // namespace cr
