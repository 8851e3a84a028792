/*
 * Sets up the scene, display and pixel reading that the render tests share. The RenderTest
 * constructor changes global settings, namely log echo, render types and sorting layers, and the
 * destructor resets the echo and the layers. Tests then fill the scene with MakeCamera and
 * MakeSprite, draw a frame, and read the result through At and Near.
 */
#include "render_fixture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <cstdlib>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/type_registry.h"
#include "engine/render/camera.h"
#include "engine/render/render_types.h"
#include "engine/render/sorting_layers.h"
#include "engine/render/sprite_renderer.h"

namespace cr::testing {

std::ostream& operator<<(std::ostream& out, const Rgba& pixel) {
  return out << "(" << pixel.r << ", " << pixel.g << ", " << pixel.b << ", " << pixel.a << ")";
}

::testing::AssertionResult Near(const Rgba& actual, const Rgba& expected, int tolerance) {
  // Alpha counts too; an expected colour given as three channels means alpha 255.
  const bool near = std::abs(actual.r - expected.r) <= tolerance && std::abs(actual.g - expected.g) <= tolerance &&
                    std::abs(actual.b - expected.b) <= tolerance && std::abs(actual.a - expected.a) <= tolerance;
  if (near) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "pixel " << actual << ", expected " << expected;
}

void WriteQuadrantImage(const std::filesystem::path& file) {
  std::filesystem::create_directories(file.parent_path());
  SDL_Surface* image = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_RGBA32);
  ASSERT_NE(image, nullptr);
  const SDL_Rect quadrants[4] = {{0, 0, 8, 8}, {8, 0, 8, 8}, {0, 8, 8, 8}, {8, 8, 8, 8}};
  // In the same order as the rectangles above: top row first, left to right.
  const Rgba colours[4] = {kRed, kGreen, kBlue, kWhite};
  for (int i = 0; i < 4; ++i)
    SDL_FillRect(image, &quadrants[i],
                 SDL_MapRGBA(image->format, static_cast<Uint8>(colours[i].r), static_cast<Uint8>(colours[i].g),
                             static_cast<Uint8>(colours[i].b), 255));
  EXPECT_EQ(IMG_SavePNG(image, file.c_str()), 0) << SDL_GetError();
  SDL_FreeSurface(image);
}

RenderTest::RenderTest(std::filesystem::path assetsDir) : runtime(RuntimeOptions{.assetsDir = std::move(assetsDir)}) {
  Log::SetEcho(false);
  RegisterRenderTypes(TypeRegistry::Current());
  // Listed from back to front; tests rely on Foreground covering Default and Default covering
  // Background.
  SortingLayers::Define({"Background", "Default", "Vehicle", "Foreground"});
  runtime.AddModule(module);
}

RenderTest::~RenderTest() {
  SortingLayers::Define({});
  Log::SetEcho(true);
}

Camera& RenderTest::MakeCamera(Vec3 position, const std::string& name) {
  GameObject& object = GameObject::Create(name);
  object.transform().SetPosition(position);
  Camera& camera = object.AddComponent<Camera>();
  camera.backgroundColor = {0, 0, 0, 1};
  return camera;
}

SpriteRenderer& RenderTest::MakeSprite(const std::string& name, Vec3 position, Vec2 size, Color color) {
  GameObject& object = GameObject::Create(name);
  object.transform().SetPosition(position);
  SpriteRenderer& sprite = object.AddComponent<SpriteRenderer>();
  sprite.size = size;
  sprite.color = color;
  return sprite;
}

Rgba RenderTest::At(Vec2 world) const {
  const Camera* camera = Camera::Current();
  if (!camera) {
    // The returned default pixel is opaque black and would match kBlack, so the failure has to be
    // recorded here.
    ADD_FAILURE() << "no camera";
    return {};
  }
  const Vec3 screen = camera->WorldToScreenPoint({world.x, world.y, 0});
  const PixelSize size = display.Size();
  // Floor rather than a plain cast, which would turn −0.5 into column 0 and hide a point off the
  // left edge.
  const int column = static_cast<int>(std::floor(screen.x));
  // Screen y grows upwards but picture rows go down. With the usual camera, world (−2, 1) is
  // screen (30, 60), so row 40, column 30 and byte (40 × 100 + 30) × 4 = 16120.
  const int row = static_cast<int>(std::floor(static_cast<float>(size.height) - screen.y));
  if (column < 0 || row < 0 || column >= size.width || row >= size.height) {
    ADD_FAILURE() << "point off the picture";
    return {};
  }
  const std::vector<std::uint8_t> pixels = display.ReadPixels();
  const std::size_t at =
      (static_cast<std::size_t>(row) * static_cast<std::size_t>(size.width) + static_cast<std::size_t>(column)) * 4;
  return {pixels[at], pixels[at + 1], pixels[at + 2], pixels[at + 3]};
}

namespace {
const std::filesystem::path& QuadrantAssets() {
  // Static, so the folder and its image are made once, on first use, and shared by later fixtures.
  static TempFolder folder;
  static const bool written = [] {
    // Sprites name this file without the leading art folder, as kQuadrants does.
    WriteQuadrantImage(folder.path() / "art/test/quadrants.png");
    return true;
  }();
  (void)written;
  return folder.path();
}
}  // namespace

ImageRenderTest::ImageRenderTest() : RenderTest(QuadrantAssets()) {}

}  // namespace cr::testing
