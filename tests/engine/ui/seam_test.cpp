// Pictures made of pieces show no seams: a full-screen dim, a sliced panel and a stretch of tiled
// terrain, drawn headless at sizes that fall between pixels, must each be one colour throughout
// (a gap between two pieces shows as a light line, an overlap of two translucent ones as a dark one).
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/render/camera.h"
#include "engine/render/display.h"
#include "engine/render/render_module.h"
#include "engine/render/terrain_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_renderer.h"

namespace cr::testing {
namespace {

constexpr int kWidth = 1280, kHeight = 720;
constexpr char kPlain[] = "tests/plain.svg";  // one colour all over

class SeamTest : public ::testing::Test {
 protected:
  SeamTest() {
    runtime.AddModule(module);
    Camera& camera = GameObject::Create("Camera").AddComponent<Camera>();
    camera.transform().SetPosition({0.37f, 0.21f, -10});
    camera.orthographicSize = 5.37f;  // a world unit is 67.04 pixels
    camera.backgroundColor = {0.5f, 0.6f, 0.7f, 1};
  }
  ~SeamTest() override { runtime.RemoveModule(module); }

  Canvas& MakeCanvas(Vec2 referenceResolution) {
    Canvas& canvas = GameObject::Create("Canvas").AddComponent<Canvas>();
    canvas.referenceResolution = referenceResolution;
    canvas.screenMatchMode = CanvasScaleMode::Expand;
    return canvas;
  }
  Image& MakeImage(Canvas& canvas, const std::string& name) {
    GameObject& object = GameObject::Create(name);
    object.transform().SetParent(&canvas.transform());
    return object.AddComponent<Image>();
  }

  /// Columns and rows inside `x0..x1` × `y0..y1` (pixels from the top-left, ends excluded) whose
  /// pixels are not all the colour of the region's first pixel, named for the failure message.
  std::vector<std::string> Seams(int x0, int y0, int x1, int y1) const {
    const std::vector<std::uint8_t> pixels = display.ReadPixels();
    const auto at = [&](int x, int y) {
      const std::size_t i = (static_cast<std::size_t>(y) * kWidth + static_cast<std::size_t>(x)) * 4;
      return std::uint32_t{pixels[i]} << 16 | std::uint32_t{pixels[i + 1]} << 8 | pixels[i + 2];
    };
    const std::uint32_t colour = at(x0, y0);
    std::vector<std::string> seams;
    for (int x = x0; x < x1; ++x)
      for (int y = y0; y < y1; ++y)
        if (at(x, y) != colour) {
          seams.push_back("column " + std::to_string(x));
          break;
        }
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x)
        if (at(x, y) != colour) {
          seams.push_back("row " + std::to_string(y));
          break;
        }
    return seams;
  }

  Runtime runtime{RuntimeOptions{.assetsDir = CR_SOURCE_DIR "/assets"}};
  Display display{{.width = kWidth, .height = kHeight, .headless = true}};
  RenderModule module{display};
  UiRenderer ui{module};
};

TEST_F(SeamTest, AFullScreenDimIsOneColourThroughout) {
  // As the pause and results screens make theirs: a plain image stretched over a canvas made for
  // another shape of screen.
  Image& dim = MakeImage(MakeCanvas({900, 720}), "Dim");
  dim.anchorMin = {0, 0};
  dim.anchorMax = {1, 1};
  dim.sizeDelta = {0, 0};
  dim.color = {0.09f, 0.07f, 0.16f, 0.6f};
  runtime.Frame(1.0 / 60);
  EXPECT_EQ(Seams(0, 0, kWidth, kHeight), std::vector<std::string>{});
}

TEST_F(SeamTest, ASlicedPanelHasNoHairlines) {
  // A canvas scaled by a fraction, the panel at a position between pixels.
  Image& panel = MakeImage(MakeCanvas({1000, 700}), "Panel");
  panel.sprite = kPlain;
  panel.border = 16;
  panel.anchoredPosition = {0.3f, 40.7f};
  panel.sizeDelta = {768.5f, 480.3f};
  runtime.Frame(1.0 / 60);
  // Its middle, well inside the edges that are blended against the sky.
  const float scale = 720.0f / 700.0f;
  const int left = static_cast<int>(kWidth / 2 + (0.3f - 768.5f / 2) * scale) + 2;
  const int right = static_cast<int>(kWidth / 2 + (0.3f + 768.5f / 2) * scale) - 2;
  const int top = static_cast<int>(kHeight / 2 - (40.7f + 480.3f / 2) * scale) + 2;
  const int bottom = static_cast<int>(kHeight / 2 - (40.7f - 480.3f / 2) * scale) - 2;
  EXPECT_EQ(Seams(left, top, right, bottom), std::vector<std::string>{});
}

TEST_F(SeamTest, TiledTerrainMeetsWithoutSeams) {
  TerrainRenderer& ground = GameObject::Create("Ground").AddComponent<TerrainRenderer>();
  ground.points = {{-100, 1.13f}, {100, 1.13f}};
  ground.texture = kPlain;
  ground.textureScale = 1.37f;  // a repeat is 91.8 pixels
  ground.outlineWidth = 0;
  runtime.Frame(1.0 / 60);
  // Below the surface line (at y 1.13, 61 pixels above the centre) the fill alone.
  EXPECT_EQ(Seams(0, kHeight / 2 - 50, kWidth, kHeight), std::vector<std::string>{});
}

}  // namespace
}  // namespace cr::testing
