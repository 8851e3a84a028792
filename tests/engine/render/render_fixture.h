#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string>

#include "engine/core/runtime.h"
#include "engine/math/types.h"
#include "engine/render/display.h"
#include "engine/render/render_module.h"
#include "tests/engine/services/temp_folder.h"

namespace cr {
class Camera;
class SpriteRenderer;
}  // namespace cr

namespace cr::testing {

/// One pixel as 0..255 channels.
struct Rgba {
  int r = 0, g = 0, b = 0, a = 255;
};
std::ostream& operator<<(std::ostream& out, const Rgba& pixel);
/// Every channel within `tolerance` (software blending rounds).
::testing::AssertionResult Near(const Rgba& actual, const Rgba& expected, int tolerance = 2);

inline constexpr Rgba kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255}, kWhite{255, 255, 255}, kBlack{0, 0, 0};
inline constexpr Color kRedColor{1, 0, 0, 1}, kBlueColor{0, 0, 1, 1};

/// Writes a 16×16 PNG whose quadrants are, top row first: red, green / blue, white.
void WriteQuadrantImage(const std::filesystem::path& file);

/// A runtime with the render module drawing into a 100×100 headless display. With the usual
/// camera (orthographic size 5, at z = −10) a world unit is 10 pixels and the origin is the centre.
class RenderTest : public ::testing::Test {
 protected:
  explicit RenderTest(std::filesystem::path assetsDir = CR_SOURCE_DIR "/assets");
  ~RenderTest() override;

  Camera& MakeCamera(Vec3 position = {0, 0, -10}, const std::string& name = "Camera");
  SpriteRenderer& MakeSprite(const std::string& name, Vec3 position, Vec2 size, Color color);
  void DrawFrame() { runtime.Frame(1.0 / 60); }
  /// The drawn pixel under world point `world` as the main camera sees it.
  Rgba At(Vec2 world) const;

  Runtime runtime;
  Display display{{.width = 100, .height = 100, .headless = true}};
  RenderModule module{display};
};

/// RenderTest over an assets folder whose art/test/quadrants.png is the quadrant image.
class ImageRenderTest : public RenderTest {
 protected:
  ImageRenderTest();
  static constexpr const char* kQuadrants = "test/quadrants.png";
};

}  // namespace cr::testing
