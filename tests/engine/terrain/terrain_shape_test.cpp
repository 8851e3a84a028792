/*
 * Checks that TerrainShape::Apply hands one rounded path to both the edge collider and the terrain
 * renderer of its object. The tests set points, closed or step, call Apply and compare what the
 * two components received. Path gives the computed points; Refusal gives the reason for not
 * computing them, or an empty string. Each test makes its Runtime before any object.
 */
#include "engine/terrain/terrain_shape.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/math/rounded_path.h"
#include "engine/physics/edge_collider_2d.h"
#include "engine/render/terrain_renderer.h"

namespace cr {
namespace {

// Members are initialised in the order they are declared, so object has to stay first: the other
// three are components added to it.
struct Ground {
  GameObject& object = GameObject::Create("Ground");
  EdgeCollider2D& edge = object.AddComponent<EdgeCollider2D>();
  TerrainRenderer& drawn = object.AddComponent<TerrainRenderer>();
  TerrainShape& shape = object.AddComponent<TerrainShape>();
};

TEST(TerrainShapeTest, TheColliderAndTheDrawnGroundComeFromTheSamePath) {
  Runtime runtime{RuntimeOptions{}};
  Ground ground;
  ground.shape.points = {{0, 0, 0}, {10, 4, 1}, {20, 0, 0}};
  ground.shape.Apply();
  const std::vector<Vec2> path = RoundedPath(ground.shape.points, false, ground.shape.step);
  // Without this check, a path that merely repeated the three given points would pass the
  // comparisons below.
  EXPECT_GT(path.size(), 3u);
  EXPECT_EQ(ground.edge.points(), path);
  EXPECT_EQ(ground.drawn.points, path);
  EXPECT_FALSE(ground.drawn.closed);
}

TEST(TerrainShapeTest, AClosedShapesColliderGoesRoundBackToItsStart) {
  Runtime runtime{RuntimeOptions{}};
  Ground ground;
  ground.shape.closed = true;
  ground.shape.points = {{0, 0, 0.5f}, {6, 0, 0.5f}, {6, 2, 0.5f}, {0, 2, 0.5f}};
  ground.shape.Apply();
  const std::vector<Vec2> path = ground.shape.Path();
  // The collider closes the loop by repeating its first point at the end, while the renderer gets
  // the plain path and a closed flag.
  ASSERT_EQ(ground.edge.points().size(), path.size() + 1);
  EXPECT_EQ(ground.edge.points().front(), ground.edge.points().back());
  EXPECT_EQ(ground.drawn.points, path);
  EXPECT_TRUE(ground.drawn.closed);
}

TEST(TerrainShapeTest, AnObjectWithoutColliderOrRendererIsLeftAlone) {
  Runtime runtime{RuntimeOptions{}};
  TerrainShape& shape = GameObject::Create("Bare").AddComponent<TerrainShape>();
  shape.points = {{0, 0, 0}, {1, 1, 0}};
  shape.Apply();
  EXPECT_EQ(shape.Path().size(), 2u);
}

TEST(TerrainShapeTest, AShapeOfTooManyPiecesIsRefusedAndLeftEmpty) {
  Runtime runtime{RuntimeOptions{}};
  Ground ground;
  ground.shape.points = {{0, 0, 0}, {10, 0, 1}, {5000, 5000, 1}, {5010, 5000, 0}};
  // The middle leg, from (10, 0) to (5000, 5000), is about 7064 long. In steps of 0.01 that is
  // some 706,000 pieces, against a limit of 65536.
  ground.shape.step = 0.01f;
  EXPECT_EQ(ground.shape.Refusal(),
            "the rounded path would take 7.07e+05 points, more than 65536 (a point too far out, or too short a step)");
  LogCapture log;
  ground.shape.Apply();
  EXPECT_TRUE(log.Contains("TerrainShape on 'Ground': the rounded path would take"));
  EXPECT_TRUE(ground.edge.points().empty());
  EXPECT_TRUE(ground.drawn.points.empty());
  // Refusal judges the present fields, so no new Apply is needed: 7064 / 0.5 is about 14,100,
  // under the limit.
  ground.shape.step = 0.5f;
  EXPECT_EQ(ground.shape.Refusal(), "");
}

}  // namespace
}  // namespace cr
