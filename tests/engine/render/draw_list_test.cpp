/*
 * Checks how a frame's drawing is recorded, simplified and compared before it reaches the
 * renderer. A DrawList is begun with a clear colour and a size and filled with meshes, copies or
 * rectangles. Some tests then count its commands or compare it with another list; others submit
 * it, present and read the pixels back, in that order. The last test goes through the render
 * module, which presents a new picture only when the frame differs from the one before.
 */
#include "engine/render/draw_list.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/math/quaternions.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture_cache.h"
#include "render_fixture.h"

namespace cr::testing {
namespace {

/// One quad, corners from the bottom-left counter-clockwise as the sprite and UI meshes make them.
SpriteMesh Quad(Vec2 low, Vec2 high, Vec2 uvLow = {0, 1}, Vec2 uvHigh = {1, 0}) {
  // Pixel y grows downwards, so high.y is the bottom edge and takes v = 1, the image's last row.
  // The corner (low.x, low.y) gets (0, 0), the image's top left.
  SpriteMesh mesh;
  mesh.vertices = {{{low.x, high.y}, {uvLow.x, uvLow.y}},
                   {{high.x, high.y}, {uvHigh.x, uvLow.y}},
                   {{high.x, low.y}, {uvHigh.x, uvHigh.y}},
                   {{low.x, low.y}, {uvLow.x, uvHigh.y}}};
  mesh.indices = {0, 1, 2, 0, 2, 3};
  return mesh;
}

/// A pixel of the 100 × 100 picture these tests draw.
Rgba PixelAt(const std::vector<std::uint8_t>& pixels, int x, int y) {
  // Four bytes a pixel, row after row: pixel (75, 25) starts at byte (25 × 100 + 75) × 4 = 10300.
  const std::size_t i = static_cast<std::size_t>(y * 100 + x) * 4;
  return Rgba{pixels[i], pixels[i + 1], pixels[i + 2], pixels[i + 3]};
}

class DrawListTest : public ImageRenderTest {
 protected:
  SDL_Texture* texture() { return display.textures().Get(runtime.options().assetsDir / "art" / kQuadrants)->native; }
};

TEST_F(DrawListTest, UprightQuadsGoAsCopiesAndFillsAnythingElseAsTriangles) {
  struct Case {
    const char* what;
    bool textured;
    SpriteMesh mesh;
    int copies, batches;
  };
  SpriteMesh turned = Quad({10, 10}, {30, 30});
  turned.vertices[0].position.x += 1;  // no longer upright
  SpriteMesh twoQuads = Quad({0, 0}, {10, 10});
  const SpriteMesh second = Quad({20, 0}, {30, 10});
  for (SpriteMesh::Vertex v : second.vertices) twoQuads.vertices.push_back(v);
  // The second quad's corners were appended behind the first four, so its indices are the usual
  // six plus 4.
  twoQuads.indices.insert(twoQuads.indices.end(), {4, 5, 6, 4, 6, 7});
  const Case cases[] = {
      {"textured rectangle", true, Quad({10, 10}, {30, 30}), 1, 0},
      {"mirrored image", true, Quad({10, 10}, {30, 30}, {1, 1}, {0, 0}), 1, 0},
      {"plain rectangle", false, Quad({10, 10}, {30, 30}), 1, 0},
      {"turned quad", true, turned, 0, 1},
      {"two rectangles", true, twoQuads, 2, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DrawList frame;
    frame.Begin({0, 0, 0, 1}, 100, 100);
    // A null texture stands for a plain fill, which is counted among the copies too. The last case
    // shows that a mesh is taken apart quad by quad and not judged as a whole.
    frame.Add(c.textured ? texture() : nullptr, {1, 1, 1, 1}, c.mesh);
    EXPECT_EQ(frame.copies(), c.copies);
    EXPECT_EQ(frame.batches(), c.batches);
  }
}

TEST_F(DrawListTest, MirroredCopyShowsTheImageMirrored) {
  DrawList frame;
  frame.Begin({0, 0, 0, 1}, 100, 100);
  // u runs right to left: red (the image's top left) ends up on the right.
  frame.Add(texture(), {1, 1, 1, 1}, Quad({0, 0}, {100, 100}, {1, 1}, {0, 0}));
  frame.Submit(display.NativeRenderer());
  display.Present();
  const std::vector<std::uint8_t> pixels = display.ReadPixels();
  // At x = 75 the mirrored u is 1 - 0.75 = 0.25 and v is 0.25, inside the image's top left
  // quadrant.
  EXPECT_TRUE(Near(PixelAt(pixels, 75, 25), kRed, 8));
  EXPECT_TRUE(Near(PixelAt(pixels, 25, 25), kGreen, 8));
}

TEST_F(DrawListTest, AScaledCopyReachingPastThePictureShowsItsPartInProportion) {
  DrawList frame;
  frame.Begin({0, 0, 0, 1}, 100, 100);
  // 16 image pixels onto 157 × 163, unfiltered: the quadrants meet at (45.5, 40.5).
  SDL_SetTextureScaleMode(texture(), SDL_ScaleModeNearest);
  // The target reaches past the picture on all four sides. Its middle is -33 + 157 / 2 = 45.5
  // across and -41 + 163 / 2 = 40.5 down. One image pixel covers about 10 screen pixels, so
  // cutting the source to whole image pixels could shift that meeting point; the probes lie within
  // 2 pixels of it.
  frame.AddCopy(texture(), {0, 0, 16, 16}, {-33, -41, 157, 163});
  frame.Submit(display.NativeRenderer());
  display.Present();
  const std::vector<std::uint8_t> pixels = display.ReadPixels();
  EXPECT_TRUE(Near(PixelAt(pixels, 44, 39), kRed));
  EXPECT_TRUE(Near(PixelAt(pixels, 47, 39), kGreen));
  EXPECT_TRUE(Near(PixelAt(pixels, 44, 42), kBlue));
  EXPECT_TRUE(Near(PixelAt(pixels, 47, 42), kWhite));
}

TEST_F(DrawListTest, ATexturedQuadThousandsOfPixelsAcrossShowsItsCornerInPlace) {
  // 40,000 pixels across, one pixel out of upright so it goes as triangles: uncut, the software
  // renderer's sums overflow on it (the ground filled in a close-up zoom crashed the game). Its
  // image's top-left (red) quadrant covers the whole picture.
  const float far = 40000;
  SpriteMesh mesh;
  mesh.vertices = {{{0, 0}, {0, 0}}, {{far, 1}, {1, 0}}, {{far, far}, {1, 1}}, {{1, far}, {0, 1}}};
  mesh.indices = {0, 1, 2, 0, 2, 3};
  DrawList frame;
  frame.Begin({0, 0, 0, 1}, 100, 100);
  frame.Add(texture(), {1, 1, 1, 1}, mesh);
  frame.Submit(display.NativeRenderer());
  display.Present();
  const std::vector<std::uint8_t> pixels = display.ReadPixels();
  // Pixel 90 is only 90 / 40000, about 0.002, of the way into the image, so even the far corner
  // must be red. A cut that loses the image coordinates would bring in other colours.
  for (const auto& [x, y] : {std::pair{10, 10}, {90, 10}, {10, 90}, {90, 90}})
    EXPECT_TRUE(Near(PixelAt(pixels, x, y), kRed)) << x << ", " << y;
}

TEST_F(DrawListTest, AnOpaqueFillOverTheWholePictureBecomesTheClear) {
  DrawList frame;
  frame.Begin({0, 0, 0, 1}, 100, 100);
  frame.AddRectangle({10, 10, 20, 20}, {1, 0, 0, 1});
  frame.AddRectangle({0, 0, 100, 100}, {0, 0, 1, 1});
  // The red rectangle is gone as well: the opaque fill hides whatever was recorded before it.
  EXPECT_EQ(frame.copies() + frame.batches(), 0);
  DrawList translucent;
  translucent.Begin({0, 0, 0, 1}, 100, 100);
  // At half alpha the picture beneath still shows through, so this fill has to stay a command.
  translucent.AddRectangle({0, 0, 100, 100}, {0, 0, 1, 0.5f});
  EXPECT_EQ(translucent.copies(), 1);

  DrawList same;
  same.Begin({0, 0, 1, 1}, 100, 100);
  EXPECT_TRUE(frame.SameAs(same)) << "a blue picture either way";
}

TEST_F(DrawListTest, FramesAreTheSameOnlyWithTheSameCommandsAndKnownTextures) {
  // Builds a one-quad frame from nothing at each call, so equality must come from the contents and
  // not from a shared object.
  const auto make = [&](SDL_Texture* image, float x) {
    DrawList frame;
    frame.Begin({0, 0, 0, 1}, 100, 100);
    frame.Add(image, {1, 1, 1, 1}, Quad({x, 10}, {x + 20, 30}));
    return frame;
  };
  EXPECT_TRUE(make(texture(), 10).SameAs(make(texture(), 10)));
  EXPECT_FALSE(make(texture(), 10).SameAs(make(texture(), 11)));
  EXPECT_FALSE(make(texture(), 10).SameAs(make(nullptr, 10)));
  // Made directly with SDL, so the draw list knows nothing about its contents until Stamp is
  // called.
  SDL_Texture* unstamped =
      SDL_CreateTexture(display.NativeRenderer(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 4, 4);
  ASSERT_NE(unstamped, nullptr);
  EXPECT_FALSE(make(unstamped, 10).SameAs(make(unstamped, 10))) << "its pixels may have changed unseen";
  DrawList::Stamp(unstamped);
  EXPECT_TRUE(make(unstamped, 10).SameAs(make(unstamped, 10)));
  SDL_DestroyTexture(unstamped);
}

TEST_F(DrawListTest, UnchangedFramesAreNotDrawnAgain) {
  MakeCamera();
  SpriteRenderer& box = MakeSprite("Box", {0, 0, 0}, {2, 2}, kRedColor);
  DrawFrame();
  // The count is taken after the first picture, which has to be presented because nothing came
  // before it. The two unchanged frames must leave it alone.
  const long long first = module.presentedFrames();
  DrawFrame();
  DrawFrame();
  EXPECT_EQ(module.presentedFrames(), first);
  box.transform().SetPosition({1, 0, 0});
  DrawFrame();
  EXPECT_EQ(module.presentedFrames(), first + 1);
  EXPECT_TRUE(Near(At({1, 0}), kRed));
  // Turning in place keeps the box's position but changes its corners, which is enough for another
  // picture.
  box.transform().SetRotation(AngleAxis(30.0f, {0, 0, 1}));
  DrawFrame();
  EXPECT_EQ(module.presentedFrames(), first + 2);
}

}  // namespace
}  // namespace cr::testing
