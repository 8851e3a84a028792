/*
 * Checks how terrain becomes pixels and triangles. The RenderTest and ImageRenderTest cases build
 * a camera and terrain, draw one frame, then compare the colour at chosen world points. The
 * TerrainMeshTest cases skip the drawing and call AddFill on an empty SpriteMesh, so they can
 * measure area, texture coordinates and index counts directly. These create their own Runtime
 * before any GameObject, while the drawing cases lean on the fixture. The final case loads a
 * terrain from scene text and reads its fields back.
 */
#include "engine/render/terrain_renderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/scene_loader.h"
#include "engine/core/type_registry.h"
#include "engine/render/camera.h"
#include "engine/render/render_types.h"
#include "engine/render/sprite_mesh.h"
#include "engine/render/sprite_renderer.h"
#include "render_fixture.h"

namespace cr::testing {
namespace {

// Pure green for the outline, so that a probed pixel tells band, fill and black background apart.
constexpr Color kGrassColor{0, 1, 0, 1};

// Adds a terrain to a new "Ground" object and sets just the points and the two colours; width,
// depth, texture scale and sorting keep their defaults unless the caller changes them before
// DrawFrame. The reference points into the GameObject, so it must not be used after that object is
// destroyed.
TerrainRenderer& MakeTerrain(std::vector<Vec2> points, Color fill = kRedColor) {
  TerrainRenderer& terrain = GameObject::Create("Ground").AddComponent<TerrainRenderer>();
  terrain.points = std::move(points);
  terrain.fillColor = fill;
  terrain.outlineColor = kGrassColor;
  return terrain;
}

// The band is centred on the surface, half its width to each side. At x = 3 the surface is y = −1,
// so a width of 0.6 covers −1.3 to −0.7 and both −1.2 and −0.8 are green. At x = −3 the slope
// passes through y = −2, which puts the probes at −2.8 and −1.2 clear of the band on either side.
TEST_F(RenderTest, GroundIsFilledBelowTheSurfaceWithTheOutlineAlongIt) {
  MakeCamera();
  TerrainRenderer& terrain = MakeTerrain({{-6, -3}, {0, -1}, {6, -1}});
  terrain.outlineWidth = 0.6f;
  DrawFrame();
  EXPECT_TRUE(Near(At({-3, -2.8f}), kRed));     // under the slope
  EXPECT_TRUE(Near(At({-3, -1.2f}), kBlack));   // over the slope
  EXPECT_TRUE(Near(At({-3, -2.05f}), kGreen));  // on it
  EXPECT_TRUE(Near(At({3, -4.5f}), kRed));
  EXPECT_TRUE(Near(At({3, 0}), kBlack));
  EXPECT_TRUE(Near(At({3, -1.2f}), kGreen));       // the band reaches under the surface ...
  EXPECT_TRUE(Near(At({3, -0.8f}), kGreen));       // ... and over it
  EXPECT_TRUE(Near(At({0.05f, -0.75f}), kGreen));  // over the bend
}

TEST_F(RenderTest, AnOpenSurfaceCarriesNoBandDownTheWallsOfAPit) {
  MakeCamera();
  TerrainRenderer& terrain = MakeTerrain({{-6, 0}, {-2, 0}, {-2, -4}, {2, -4}, {2, 0}, {6, 0}});
  terrain.outlineWidth = 0.6f;
  DrawFrame();
  EXPECT_TRUE(Near(At({-4, 0}), kGreen)) << "the band on the ground";
  EXPECT_TRUE(Near(At({0, -4}), kGreen)) << "and on the pit's floor";
  EXPECT_TRUE(Near(At({-2.2f, -2}), kRed)) << "none down the wall";
  EXPECT_TRUE(Near(At({2.2f, -2}), kRed)) << "none up the far wall";
}

TEST_F(RenderTest, AClosedShapeIsFilledInsideWithTheBandAlongItsTopOnly) {
  MakeCamera();
  // A ledge, listed clockwise: the winding does not matter.
  TerrainRenderer& ledge = MakeTerrain({{-3, 1}, {3, 1}, {3, -1}, {-3, -1}});
  ledge.closed = true;
  ledge.outlineWidth = 0.4f;
  DrawFrame();
  EXPECT_TRUE(Near(At({0, 0}), kRed));
  EXPECT_TRUE(Near(At({0, -1.5f}), kBlack)) << "nothing below the ledge";
  EXPECT_TRUE(Near(At({0, 1.1f}), kGreen)) << "the band on the top";
  EXPECT_TRUE(Near(At({0, -0.9f}), kRed)) << "no band under it";
  EXPECT_TRUE(Near(At({2.9f, 0}), kRed)) << "nor up its sides";
}

// The lowest point is y = 1, so a depth of 2 puts the bottom at −1 for the whole width. At x = 4
// the surface is about 2.67; a bottom that followed the slope would lie near 0.67 and leave the
// probe at 0.5 black.
TEST_F(RenderTest, FillStopsDepthBelowTheLowestPoint) {
  MakeCamera();
  TerrainRenderer& terrain = MakeTerrain({{-6, 1}, {6, 3}});
  terrain.depth = 2;
  // No outline, so the probes see nothing but fill or background.
  terrain.outlineWidth = 0;
  DrawFrame();
  EXPECT_TRUE(Near(At({4, 0.5f}), kRed));
  EXPECT_TRUE(Near(At({4, -0.8f}), kRed));
  EXPECT_TRUE(Near(At({4, -1.2f}), kBlack));  // the bottom is flat at 1 − 2, also under the high end
}

// The move by (1, 2) takes the surface to x −1..3 at y = 2. Each probe depends on it: x = 2.5 lies
// outside the unmoved span of −2..2, and x = −1.5 lies inside it.
TEST_F(RenderTest, TransformMovesTheSurface) {
  MakeCamera();
  TerrainRenderer& terrain = MakeTerrain({{-2, 0}, {2, 0}});
  terrain.transform().SetPosition({1, 2, 0});
  terrain.transform().SetLocalScale({1, 0.5f, 1});
  DrawFrame();
  EXPECT_TRUE(Near(At({2.5f, 1.5f}), kRed));
  EXPECT_TRUE(Near(At({2.5f, 2.5f}), kBlack));
  EXPECT_TRUE(Near(At({-1.5f, 1.5f}), kBlack));  // left of its first point
}

// Both end points are far outside the picture. Leaving a segment out because neither of its ends
// is visible would lose the ground that crosses the middle.
TEST_F(RenderTest, SurfaceReachingFarPastBothSidesIsStillDrawn) {
  MakeCamera();
  MakeTerrain({{-500, 0}, {500, 0}});
  DrawFrame();
  EXPECT_TRUE(Near(At({0, -2}), kRed));
}

// A surface needs two points to have a segment. The probe sits right under the single point, where
// a stray fill would show; the empty list must get through the frame as well.
TEST_F(RenderTest, TooFewPointsDrawNothing) {
  MakeCamera();
  MakeTerrain({{0, 0}});
  MakeTerrain({});
  DrawFrame();
  EXPECT_TRUE(Near(At({0, -0.5f}), kBlack));
}

// A texture that cannot be loaded must not hide the ground: the fill colour is drawn as if no
// texture had been named.
TEST_F(RenderTest, MissingTextureLeavesThePlainFill) {
  MakeCamera();
  MakeTerrain({{-6, 0}, {6, 0}}).texture = "demo/no-such-soil.svg";
  DrawFrame();
  EXPECT_TRUE(Near(At({0, -2}), kRed));
}

// One pairing of sorting settings; terrainOnTop says which of the two shows where they overlap.
struct TerrainSortCase {
  const char* label;
  const char* terrainLayer;
  int terrainOrder;
  const char* spriteLayer;
  int spriteOrder;
  bool terrainOnTop;
};

// The layer is compared first, then the order within it, and on a full tie the sprite wins.
// Foreground with order −5 therefore still covers Default with order 5.
TEST_F(RenderTest, TerrainSortsWithTheSprites) {
  const TerrainSortCase cases[] = {
      {"same place: the sprite on top", "Default", 0, "Default", 0, false},
      {"higher order over the sprite", "Default", 1, "Default", 0, true},
      {"lower order under it", "Default", -1, "Default", 0, false},
      {"foreground layer beats order", "Foreground", -5, "Default", 5, true},
      {"background layer under everything", "Background", 5, "Default", -5, false},
  };
  MakeCamera();
  for (const TerrainSortCase& c : cases) {
    SCOPED_TRACE(c.label);
    // Made after the sprite, so creation order alone would put the terrain on top.
    SpriteRenderer& sprite = MakeSprite("Rock", {0, -1, 0}, {2, 2}, kBlueColor);
    TerrainRenderer& terrain = MakeTerrain({{-6, 0}, {6, 0}});
    sprite.sortingLayer = c.spriteLayer;
    sprite.sortingOrder = c.spriteOrder;
    terrain.sortingLayer = c.terrainLayer;
    terrain.sortingOrder = c.terrainOrder;
    DrawFrame();
    EXPECT_TRUE(Near(At({0, -1}), c.terrainOnTop ? kRed : kBlue));
    // Away from the rock the terrain shows in every row, so a blue centre means it was covered,
    // not that it was never drawn.
    EXPECT_TRUE(Near(At({3, -1}), kRed));
    // Both objects go before the next row, or the earlier terrain and rock would be drawn in its
    // frame too.
    Destroy(sprite.gameObject());
    Destroy(terrain.gameObject());
  }
}

// One probe: the surface, where its object stands, the world point looked at and the colour
// expected there.
struct TextureCase {
  const char* label;
  std::vector<Vec2> points;
  Vec3 position;
  Vec2 world;
  Rgba seen;
};

// To find the quadrant, reduce the world point modulo 4: (−1, −1) becomes (3, 3), top right, so
// green. The moved object shows that the grid belongs to the world: (−3, −3) becomes (1, 1), blue,
// whereas its local point (−3.5, −4.5) would become (0.5, 3.5), red. textureScale is not set here,
// so the rows rely on its default giving tiles of 4 units.
TEST_F(ImageRenderTest, TextureRepeatsOnTheWorldGrid) {
  // Tiles are 4 units: the one over 0..4 × 0..4 shows red and green over blue and white, and
  // every other tile repeats it, whatever the slope above and wherever the object stands.
  const TextureCase cases[] = {
      {"top left of a tile", {{-6, 4.5f}, {6, 4.5f}}, {0, 0, 0}, {1, 3}, kRed},
      {"top right", {{-6, 4.5f}, {6, 4.5f}}, {0, 0, 0}, {3, 3}, kGreen},
      {"bottom left", {{-6, 4.5f}, {6, 4.5f}}, {0, 0, 0}, {1, 1}, kBlue},
      {"bottom right", {{-6, 4.5f}, {6, 4.5f}}, {0, 0, 0}, {3, 1}, kWhite},
      {"tile to the left", {{-6, 4.5f}, {6, 4.5f}}, {0, 0, 0}, {-3, 3}, kRed},
      {"tile below and left", {{-6, 4.5f}, {6, 4.5f}}, {0, 0, 0}, {-1, -1}, kGreen},
      {"moved object, same grid", {{-6, 3}, {6, 3}}, {0.5f, 1.5f, 0}, {-3, -3}, kBlue},
      {"under a slope, a row down", {{-6, -4.5f}, {6, 4.5f}}, {0, 0, 0}, {1, -3}, kBlue},
      {"under a slope, top row", {{-6, -4.5f}, {6, 4.5f}}, {0, 0, 0}, {3, 1}, kWhite},
      {"just under a slope", {{-6, -4.5f}, {6, 4.5f}}, {0, 0, 0}, {-3, -2.5f}, kBlue},
  };
  MakeCamera();
  for (const TextureCase& c : cases) {
    SCOPED_TRACE(c.label);
    // A white fill leaves the texture's colours unchanged, since the two are multiplied.
    TerrainRenderer& terrain = MakeTerrain(c.points, {1, 1, 1, 1});
    terrain.texture = kQuadrants;
    terrain.outlineWidth = 0;
    terrain.transform().SetPosition(c.position);
    DrawFrame();
    EXPECT_TRUE(Near(At(c.world), c.seen));
    Destroy(terrain.gameObject());
  }
}

// Each channel of the texture is multiplied by the fill's: white's 255 × 0.5 gives about 128 in
// green, and the tint's zero removes blue altogether. In the green quadrant the red stays 0
// although the tint's red is 1.
TEST_F(ImageRenderTest, FillColourTintsTheTexture) {
  MakeCamera();
  TerrainRenderer& terrain = MakeTerrain({{-6, 4}, {6, 4}}, {1, 0.5f, 0, 1});
  terrain.texture = kQuadrants;
  DrawFrame();
  EXPECT_TRUE(Near(At({3, 1}), {255, 128, 0}));  // white × tint
  EXPECT_TRUE(Near(At({3, 3}), {0, 128, 0}));    // green × tint
}

struct MeshCase {
  const char* label;
  std::vector<Vec2> points;
  float depth;
  float textureScale;
};

/// The area between a surface and the flat bottom, by the trapezoid rule.
float AreaUnder(const std::vector<Vec2>& points, float bottom) {
  float area = 0;
  // Written as i + 1 < size so that an empty list does not wrap the unsigned size. A vertical wall
  // has no width and adds nothing. For (−3, 1) to (3, 2) over a bottom of 0.5 the sum is 6 × (0.5
  // + 1.5) / 2 = 6.
  for (std::size_t i = 0; i + 1 < points.size(); ++i)
    area += (points[i + 1].x - points[i].x) * ((points[i].y - bottom) + (points[i + 1].y - bottom)) * 0.5f;
  return area;
}

// Adds up half the absolute cross product of each index triple, so the winding of a triangle does
// not matter. Ground covered twice is counted twice, which makes an overlap raise the total and a
// gap lower it; comparing it with the true area is what checks "once".
float MeshArea(const SpriteMesh& mesh) {
  float area = 0;
  for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    const Vec2 a = mesh.vertices[static_cast<std::size_t>(mesh.indices[i])].position;
    const Vec2 b = mesh.vertices[static_cast<std::size_t>(mesh.indices[i + 1])].position;
    const Vec2 c = mesh.vertices[static_cast<std::size_t>(mesh.indices[i + 2])].position;
    area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
  }
  return area;
}

// Runs every shape through AddFill both plain and tiled and expects the same area from the two,
// since cutting the ground into tiles must neither lose nor repeat any of it. The view has to hold
// the whole shape, because pieces off the picture are left out and would make the area fall short.
TEST(TerrainMeshTest, TiledFillCoversTheGroundOnceWithCoordinatesInRange) {
  const MeshCase cases[] = {
      {"flat on a seam", {{-8, 0}, {8, 0}}, 4, 4},
      {"slope over rows and columns", {{-9.3f, -7.1f}, {8.7f, 6.2f}}, 3.5f, 4},
      {"valley", {{-9, 5}, {-1, -3.3f}, {0.2f, -3.3f}, {9, 7}}, 1, 2.5f},
      {"cliff", {{-6, 0}, {-6, 5}, {2, 5}, {3, -2}}, 2, 1.5f},
      {"tiles bigger than the ground", {{-3, 1}, {3, 2}}, 0.5f, 40},
      {"a single point", {{1, 1}}, 20, 4},
  };
  Runtime runtime{RuntimeOptions{.assetsDir = CR_SOURCE_DIR "/assets"}};
  GameObject& eye = GameObject::Create("Camera");
  eye.transform().SetPosition({0, 0, -10});
  Camera& camera = eye.AddComponent<Camera>();
  camera.orthographicSize = 20;  // 100 pixels over 40 units: all of it in view, 2.5 pixels a unit
  camera.SetPixelSize(100, 100);
  // Mesh positions are in pixels, so an area in square units grows by the scale squared: 6 square
  // units become 6 × 6.25 = 37.5.
  constexpr float kPixelArea = 2.5f * 2.5f;
  for (const MeshCase& c : cases) {
    SCOPED_TRACE(c.label);
    TerrainRenderer& terrain = GameObject::Create("Ground").AddComponent<TerrainRenderer>();
    terrain.points = c.points;
    terrain.depth = c.depth;
    terrain.textureScale = c.textureScale;
    float lowest = INFINITY;
    for (const Vec2 p : c.points) lowest = std::min(lowest, p.y);
    // One point encloses nothing, so its expected area is zero rather than a column down to the
    // bottom.
    const float expected = c.points.size() < 2 ? 0 : AreaUnder(c.points, lowest - c.depth) * kPixelArea;
    for (const bool tiled : {false, true}) {
      SpriteMesh mesh;
      terrain.AddFill(mesh, camera, tiled);
      // The fixed 0.01 keeps the tolerance above zero when the expected area is zero.
      EXPECT_NEAR(MeshArea(mesh), expected, 0.02f * expected + 0.01f) << (tiled ? "tiled" : "plain");
      for (const SpriteMesh::Vertex& v : mesh.vertices) {
        // Coordinates within 0..1 mean that each piece stays inside one tile: the repeat comes
        // from cutting the mesh at tile edges, not from the texture wrapping.
        EXPECT_GE(v.uv.x, 0);
        EXPECT_LE(v.uv.x, 1);
        EXPECT_GE(v.uv.y, 0);
        EXPECT_LE(v.uv.y, 1);
      }
    }
    Destroy(terrain.gameObject());
  }
}

// Under the arm, from x = −9 to 1.5, there is only air. Filling downwards from the top edge, as
// for an open surface, would add that space to the area, so this shape tells the two kinds of fill
// apart.
TEST(TerrainMeshTest, AClosedOutlinesTiledFillCoversItsInsideOnceWithCoordinatesInRange) {
  // An overhang: an L-shaped rock, its notch open below.
  const std::vector<Vec2> outline = {{-9, 8}, {7, 8}, {7, -3}, {1.5f, -3}, {1.5f, 3.3f}, {-9, 3.3f}};
  Runtime runtime{RuntimeOptions{.assetsDir = CR_SOURCE_DIR "/assets"}};
  GameObject& eye = GameObject::Create("Camera");
  eye.transform().SetPosition({0, 0, -10});
  Camera& camera = eye.AddComponent<Camera>();
  camera.orthographicSize = 20;
  camera.SetPixelSize(100, 100);
  TerrainRenderer& rock = GameObject::Create("Rock").AddComponent<TerrainRenderer>();
  rock.points = outline;
  rock.closed = true;
  rock.textureScale = 2.5f;
  // The L is split into its arm, 16 × 4.7 from y = 3.3 to 8, and its leg, 5.5 × 6.3 below it:
  // 109.85 square units, or about 687 pixels at 6.25 each.
  const float expected = (16.0f * 4.7f + 5.5f * 6.3f) * 2.5f * 2.5f;
  for (const bool tiled : {false, true}) {
    SpriteMesh mesh;
    rock.AddFill(mesh, camera, tiled);
    EXPECT_NEAR(MeshArea(mesh), expected, 0.01f * expected) << (tiled ? "tiled" : "plain");
    for (const SpriteMesh::Vertex& v : mesh.vertices) {
      EXPECT_GE(v.uv.x, 0);
      EXPECT_LE(v.uv.x, 1);
      EXPECT_GE(v.uv.y, 0);
      EXPECT_LE(v.uv.y, 1);
    }
  }
}

/// A camera on a 100 × 100 picture that sees x −5..5.
Camera& MakeTenUnitCamera() {
  GameObject& eye = GameObject::Create("Camera");
  eye.transform().SetPosition({0, 0, -10});
  Camera& camera = eye.AddComponent<Camera>();
  // orthographicSize keeps its default here; the ten units in view, and with them the counts in
  // the cases below, depend on it.
  camera.SetPixelSize(100, 100);
  return camera;
}

// −30..−20 and 20..30 lie wholly outside and give no triangles. −20..−4 and 4..20 are kept because
// one end reaches into view, which with the middle one makes 3 × 2 × 3 = 18 indices.
TEST(TerrainMeshTest, SegmentsOffThePictureAreLeftOut) {
  Runtime runtime{RuntimeOptions{.assetsDir = CR_SOURCE_DIR "/assets"}};
  const Camera& camera = MakeTenUnitCamera();
  TerrainRenderer& terrain = GameObject::Create("Ground").AddComponent<TerrainRenderer>();
  terrain.points = {{-30, 0}, {-20, 0}, {-4, 0}, {4, 0}, {20, 0}, {30, 0}};
  SpriteMesh mesh;
  terrain.AddFill(mesh, camera, false);
  EXPECT_EQ(mesh.indices.size(), 3u * 6);  // the three segments touching −5..5, two triangles each
}

// Here one segment crosses the whole picture, so leaving out whole segments does not help and the
// columns have to be dropped one by one. A thousand columns of 20 tiles would need 120,000
// indices; the bound below is 1,512 and leaves room for an extra row.
TEST(TerrainMeshTest, TilePiecesOffThePictureAreLeftOutOfALongSegment) {
  Runtime runtime{RuntimeOptions{.assetsDir = CR_SOURCE_DIR "/assets"}};
  const Camera& camera = MakeTenUnitCamera();
  TerrainRenderer& terrain = GameObject::Create("Ground").AddComponent<TerrainRenderer>();
  terrain.points = {{-500, 0}, {500, 0}};
  terrain.textureScale = 1;
  SpriteMesh mesh;
  terrain.AddFill(mesh, camera, true);
  // Eleven or twelve 1-unit columns reach into −5..5, each 20 rows deep; not a thousand columns.
  EXPECT_GT(mesh.indices.size(), 0u);
  EXPECT_LE(mesh.indices.size(), 3u * 2 * 12 * 21);
}

// The names in the text are the ones the registry maps to the component's fields, so renaming a
// field there breaks existing scenes. Every value is read back, including the nested point list
// and the four-part colours.
TEST(TerrainTypesTest, SceneFilesSetTerrainFieldsByName) {
  // The types are registered before the text is built, since the loader has to find
  // "TerrainRenderer" by name.
  RegisterRenderTypes(TypeRegistry::Current());
  Runtime runtime(RuntimeOptions{.assetsDir = CR_SOURCE_DIR "/assets"});
  const auto objects = runtime.loader().BuildFromText(R"({"objects": [
    {"name": "Ground", "components": [{"type": "TerrainRenderer", "fields": {
      "points": [[-10, 0], [0, 2.5], [10, -1]], "depth": 8, "texture": "scenery/ground_texture.svg",
      "textureScale": 6, "fillColor": [1, 0.9, 0.8, 1], "outlineColor": [0.2, 0.5, 0.1, 1],
      "outlineWidth": 0.4, "sortingLayer": "Foreground", "sortingOrder": -2}}]}
  ]})",
                                                      "terrain.json");
  ASSERT_EQ(objects.size(), 1u);
  const TerrainRenderer* terrain = objects[0]->GetComponent<TerrainRenderer>();
  ASSERT_NE(terrain, nullptr);
  EXPECT_EQ(terrain->points, (std::vector<Vec2>{{-10, 0}, {0, 2.5f}, {10, -1}}));
  EXPECT_FLOAT_EQ(terrain->depth, 8);
  EXPECT_EQ(terrain->texture, "scenery/ground_texture.svg");
  EXPECT_FLOAT_EQ(terrain->textureScale, 6);
  EXPECT_EQ(terrain->fillColor, (Color{1, 0.9f, 0.8f, 1}));
  EXPECT_EQ(terrain->outlineColor, (Color{0.2f, 0.5f, 0.1f, 1}));
  EXPECT_FLOAT_EQ(terrain->outlineWidth, 0.4f);
  EXPECT_EQ(terrain->sortingLayer, "Foreground");
  EXPECT_EQ(terrain->sortingOrder, -2);
}

}  // namespace
}  // namespace cr::testing
