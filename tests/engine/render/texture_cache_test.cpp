/*
 * Checks what TextureCache hands out for a path and an optional drawn size. An SVG is rasterised
 * per size class, other images ignore the size, and asking again returns the same pointer. Files
 * that are broken, oversized, not regular or outside a running game's assets give null and a
 * logged reason. Each case that loads something makes a small headless Display first, because the
 * cache belongs to it.
 */
#include "engine/render/texture_cache.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/render/display.h"
#include "render_fixture.h"

namespace cr::testing {
namespace {

// A file inside the assets folder, so it can still be loaded while a Runtime restricts where
// images come from.
const std::filesystem::path kCookie = CR_SOURCE_DIR "/assets/art/demo/cookie.svg";

// Sizes round up to the next power of two, from 16 up to 1024: 17 gives 32 and 100 gives 128. At
// the top the cap wins, so 1025 gives 1024 rather than 2048. Zero and negative sizes give 0,
// meaning no class.
TEST(TextureCacheTest, SvgSizeClassesArePowersOfTwoWithinBounds) {
  const std::pair<int, int> cases[] = {{0, 0},     {-5, 0},    {1, 16},      {16, 16},     {17, 32},
                                       {100, 128}, {128, 128}, {1000, 1024}, {1025, 1024}, {5000, 1024}};
  for (auto [pixels, size] : cases) EXPECT_EQ(TextureCache::SvgRasterSize(pixels), size) << pixels;
}

// Without a size the SVG keeps its own. With one it gets its class: 100 and 120 both round up to
// 128 and share a texture, while 700 is past 512 and gets 1024.
TEST(TextureCacheTest, SvgIsRasterisedForTheSizeItIsDrawnAt) {
  Display display({.width = 8, .height = 8, .headless = true});
  TextureCache& cache = display.textures();
  const TextureCache::Texture* own = cache.Get(kCookie);
  ASSERT_NE(own, nullptr);
  EXPECT_EQ(own->width, 256);  // the file's own size
  EXPECT_EQ(own->height, 256);

  const TextureCache::Texture* small = cache.Get(kCookie, 100);
  ASSERT_NE(small, nullptr);
  EXPECT_EQ(small->width, 128);
  // The pointers are compared, not just the widths: a second rasterisation at 128 would pass a
  // width check.
  EXPECT_EQ(cache.Get(kCookie, 120), small);  // same size class, same texture
  EXPECT_EQ(cache.Get(kCookie, 700)->width, 1024);
}

// For an SVG, 500 would mean a raster of 512. The PNG stays 16 pixels wide, and asking with or
// without a size finds the same entry.
TEST(TextureCacheTest, OtherImagesIgnoreTheSize) {
  TempFolder folder;
  WriteQuadrantImage(folder.path() / "q.png");
  Display display({.width = 8, .height = 8, .headless = true});
  const TextureCache::Texture* image = display.textures().Get(folder.path() / "q.png", 500);
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->width, 16);
  EXPECT_EQ(display.textures().Get(folder.path() / "q.png"), image);
}

// Each file is asked for twice but logs one line, so a failure has to be remembered like a
// texture; otherwise a missing image would log again on every frame that draws it.
TEST(TextureCacheTest, UnreadableFileIsNullAndReportedOnce) {
  TempFolder folder;
  WriteFile(folder / "broken.png", "not an image");
  Display display({.width = 8, .height = 8, .headless = true});
  LogCapture log;
  for (const char* name : {"missing.png", "broken.png"}) {
    EXPECT_EQ(display.textures().Get(folder.path() / name), nullptr);
    EXPECT_EQ(display.textures().Get(folder.path() / name), nullptr);
  }
  ASSERT_EQ(log.Lines().size(), 2u);
  EXPECT_NE(log.Lines()[0].text.find("missing.png"), std::string::npos);
  EXPECT_NE(log.Lines()[1].text.find("broken.png"), std::string::npos);
}

TEST(TextureCacheTest, HostileFilesAreRefusedBeforeTheDecoderSeesThem) {
  TempFolder folder;
  // SDL2_image's SVG rasteriser crashed on this gradient's centre.
  const std::filesystem::path huge = CR_SOURCE_DIR "/tests/data/svg/huge_gradient.svg";
  ASSERT_EQ(mkfifo((folder / "waits.png").c_str(), 0600), 0);  // reading it would wait for a writer
  Display display({.width = 8, .height = 8, .headless = true});
  LogCapture log;
  // Asked for before the Runtime below exists: this SVG lies outside the assets folder, and the
  // folder check would then refuse it before its numbers are looked at.
  EXPECT_EQ(display.textures().Get(huge, 64), nullptr);
  EXPECT_TRUE(log.Contains("the number 3.5e38 is out of range"));
  EXPECT_EQ(display.textures().Get(folder / "waits.png"), nullptr);
  EXPECT_TRUE(log.Contains("not a regular file"));
  // While a game runs, images named by its scenes come from its assets folder only.
  Runtime runtime(RuntimeOptions{.assetsDir = CR_SOURCE_DIR "/assets"});
  // The path begins with the assets folder but its ".." steps lead out of it, so the check has to
  // compare resolved paths, not prefixes.
  EXPECT_EQ(display.textures().Get(CR_SOURCE_DIR "/assets/art/../../tests/data/svg/huge_gradient.svg"), nullptr);
  EXPECT_TRUE(log.Contains("outside the assets folder"));
  EXPECT_NE(display.textures().Get(kCookie), nullptr);
}

// A 1 MB PNG of 16000 x 16000 pixels took the game to 2 GB: the header's size is read first, the
// decoder never sees such a file, and an image whose header states no size is not decoded at all.
TEST(TextureCacheTest, RasterImagesBeyondTheSvgCapAreRefusedByTheirHeader) {
  TempFolder folder;
  // The length 21 is passed because the header contains zero bytes, at the first of which a plain
  // C string would end. Width and height are both 0x3e80, which is 16000.
  std::string huge =
      std::string("\x89PNG\r\n\x1a\n") + std::string("\0\0\0\x0dIHDR\0\0\x3e\x80\0\0\x3e\x80\x08\x06\0\0\0", 21);
  huge += std::string(1 << 20, '\0');
  WriteFile(folder / "huge.png", huge);
  WriteFile(folder / "moving.gif", "GIF89a" + std::string(64, '\1'));
  WriteQuadrantImage(folder.path() / "fine.png");
  Display display({.width = 8, .height = 8, .headless = true});
  LogCapture log;
  EXPECT_EQ(display.textures().Get(folder / "huge.png"), nullptr);
  EXPECT_TRUE(log.Contains("cannot load image '" + (folder / "huge.png").string() +
                           "': 16000 x 16000 pixels, more than 1024 on a side"));
  EXPECT_EQ(display.textures().Get(folder / "moving.gif"), nullptr);
  EXPECT_TRUE(log.Contains("moving.gif': not a PNG, JPEG or BMP image"));
  EXPECT_NE(display.textures().Get(folder / "fine.png"), nullptr);
  // The formats read by their headers still load.
  SDL_Surface* small = SDL_CreateRGBSurfaceWithFormat(0, 12, 10, 32, SDL_PIXELFORMAT_RGBA32);
  ASSERT_EQ(SDL_SaveBMP(small, (folder / "small.bmp").c_str()), 0);
  ASSERT_EQ(IMG_SaveJPG(small, (folder / "small.jpg").c_str(), 90), 0);
  SDL_FreeSurface(small);
  for (const char* name : {"small.bmp", "small.jpg"}) {
    const TextureCache::Texture* image = display.textures().Get(folder / name);
    ASSERT_NE(image, nullptr) << name;
    EXPECT_EQ(image->width, 12);
    EXPECT_EQ(image->height, 10);
  }
}

}  // namespace
}  // namespace cr::testing
