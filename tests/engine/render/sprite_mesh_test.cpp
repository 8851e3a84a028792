/*
 * Checks the triangles built for a sprite, without drawing them. The fixture places a camera and a
 * sprite, a test adds a rectangle or an ellipse to the mesh, and the vertices are compared with
 * pixel positions worked out by hand. Total triangle area shows whether the shape is fully
 * covered, and the image coordinates show which part of the picture each corner gets.
 */
#include "engine/render/sprite_mesh.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"

namespace cr {
namespace {

// 100×100 pixels, orthographic size 5: 10 pixels a unit, origin in the middle. The sprite is 4×4
// units at the origin, so it covers pixels 30..70 both ways.
void ExpectNear(Vec2 actual, Vec2 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f);
  EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

class SpriteMeshTest : public ::testing::Test {
 protected:
  SpriteMeshTest() {
    GameObject& eye = GameObject::Create("Camera");
    eye.transform().SetPosition({0, 0, -10});
    camera = &eye.AddComponent<Camera>();
    // There is no display here to give the camera its size, so the test sets it; the pixel
    // positions depend on it.
    camera->SetPixelSize(100, 100);
    sprite = &GameObject::Create("Sprite").AddComponent<SpriteRenderer>();
    sprite->size = {4, 4};
  }

  // Half the cross product of two edges. The absolute value makes the result independent of the
  // winding order.
  float TriangleArea(int triangle) const {
    const Vec2 a =
        mesh.vertices[static_cast<std::size_t>(mesh.indices[static_cast<std::size_t>(triangle * 3)])].position;
    const Vec2 b =
        mesh.vertices[static_cast<std::size_t>(mesh.indices[static_cast<std::size_t>(triangle * 3 + 1)])].position;
    const Vec2 c =
        mesh.vertices[static_cast<std::size_t>(mesh.indices[static_cast<std::size_t>(triangle * 3 + 2)])].position;
    return std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
  }
  float MeshArea() const {
    float area = 0;
    for (std::size_t i = 0; i < mesh.indices.size() / 3; ++i) area += TriangleArea(static_cast<int>(i));
    return area;
  }

  // Declared first, so it exists before the constructor body creates game objects and is destroyed
  // after the other members.
  Runtime runtime{RuntimeOptions{.assetsDir = CR_SOURCE_DIR "/assets"}};
  Camera* camera = nullptr;
  SpriteRenderer* sprite = nullptr;
  SpriteMesh mesh;
};

// Four units are 40 pixels, so the opposite corner is at (50 + 40, 50 − 40) = (90, 10). Image v
// also runs downwards, so the bottom edge has v = 1.
TEST_F(SpriteMeshTest, RectangleCornersLandOnPixelsWithYDown) {
  sprite->pivot = {0, 0};  // the rectangle grows up and right from the origin
  mesh.AddRectangle(*sprite, *camera);
  ASSERT_EQ(mesh.vertices.size(), 4u);
  EXPECT_EQ(mesh.indices.size(), 6u);
  // s, t = (0,0) is the bottom-left: pixel (50, 50), showing the image's bottom-left (uv 0, 1).
  ExpectNear(mesh.vertices[0].position, Vec2(50, 50));
  EXPECT_EQ(mesh.vertices[0].uv, Vec2(0, 1));
  ExpectNear(mesh.vertices[2].position, Vec2(90, 10));
  EXPECT_EQ(mesh.vertices[2].uv, Vec2(1, 0));
}

struct OffsetCase {
  Vec2 offset;
  std::size_t pieces;
  float seamX;  // pixel column where the image wraps (0: none)
};

TEST_F(SpriteMeshTest, ScrolledImageIsCutAtItsSeamsWithEveryUvInRange) {
  const OffsetCase cases[] = {
      {{0, 0}, 1, 0},       {{1, -2}, 1, 0},       {{0.25f, 0}, 2, 60},
      {{-0.75f, 0}, 2, 60}, {{0.5f, 0.5f}, 4, 50}, {{0, 0.3f}, 2, 0},
  };
  for (const OffsetCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << "offset " << c.offset.x << ", " << c.offset.y);
    sprite->textureOffset = c.offset;
    // Rectangles add to the mesh, so the previous case has to be cleared first.
    mesh.Clear();
    mesh.AddRectangle(*sprite, *camera);
    EXPECT_EQ(mesh.vertices.size(), c.pieces * 4);
    // A gap between the pieces would lower the sum and an overlap would raise it.
    EXPECT_NEAR(MeshArea(), 40.0f * 40.0f, 1e-2f);
    bool seamFound = c.seamX == 0;
    for (const SpriteMesh::Vertex& v : mesh.vertices) {
      EXPECT_GE(v.uv.x, 0.0f);
      EXPECT_LE(v.uv.x, 1.0f);
      EXPECT_GE(v.uv.y, 0.0f);
      EXPECT_LE(v.uv.y, 1.0f);
      // At a seam one piece ends at u = 1 and the next begins at u = 0, which is why pieces have
      // four vertices of their own.
      if (std::abs(v.position.x - c.seamX) < 1e-3f && (v.uv.x == 0.0f || v.uv.x == 1.0f)) seamFound = true;
    }
    EXPECT_TRUE(seamFound);
  }
}

// One centre and 32 rim points make 32 triangles, the last closing back to the first rim point.
TEST_F(SpriteMeshTest, EllipseFanStaysInsideTheRectangle) {
  sprite->size = {4, 2};
  mesh.AddEllipse(*sprite, *camera, 32);
  ASSERT_EQ(mesh.vertices.size(), 33u);
  EXPECT_EQ(mesh.indices.size(), 32u * 3);
  ExpectNear(mesh.vertices[0].position, Vec2(50, 50));
  for (std::size_t i = 1; i < mesh.vertices.size(); ++i) {
    // Half axes are 20 and 10 pixels; dividing by them turns the ellipse into a circle of radius
    // 1.
    const Vec2 p = mesh.vertices[i].position - Vec2(50, 50);
    EXPECT_NEAR((p.x / 20) * (p.x / 20) + (p.y / 10) * (p.y / 10), 1.0f, 1e-4f);
  }
  // A polygon inscribed in the ellipse: a little less than π·a·b.
  EXPECT_LT(MeshArea(), 3.14159265f * 20 * 10);
  // 32 segments cover about 99.4% of the ellipse, while 24 would cover about 98.9% and fail.
  EXPECT_GT(MeshArea(), 0.99f * 3.14159265f * 20 * 10);
}

}  // namespace
}  // namespace cr
