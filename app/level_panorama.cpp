/*
 * Photographs the loaded level strip by strip and saves the strips, stacked with thin gaps, as one
 * image. A single walk over the active objects gathers both the bounds to frame and the markers to
 * draw; the bounds then fix the number of strips and their pixel size. One orthographic camera
 * moves from strip to strip, and each render is appended to a shared byte buffer. The level is
 * altered and not restored: parallax objects stay inactive and the camera keeps its new
 * projection, size and position.
 */
#include "app/level_panorama.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/guides.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/core/type_registry.h"
#include "engine/physics/collider_2d.h"
#include "engine/render/camera.h"
#include "engine/render/display.h"
#include "engine/render/draw_list.h"
#include "engine/render/map_markers.h"
#include "engine/render/parallax_layer.h"
#include "engine/render/render_module.h"
#include "engine/render/terrain_renderer.h"
#include "game/level/collectible.h"
#include "game/register.h"

namespace cr {
namespace {

constexpr float kPixelsPerMetre = 12.0f;
constexpr float kRowMetres = 120.0f;
// In pixels of the finished picture, unlike the margin below, which is in world units.
constexpr int kRowGap = 6;
constexpr float kMargin = 4.0f;

/// One of the object's components was added under `group` (game/register.h).
bool Carries(const GameObject& object, std::string_view group) {
  const auto& components = object.components();
  return std::any_of(components.begin(), components.end(),
                     [&](const auto& c) { return c->Type() && c->Type()->InGroup(group); });
}

struct Survey {
  // Inverted infinities let the first included point set both corners. If nothing is included, low
  // stays above high, which SaveLevelPanorama tests for.
  Vec2 low{INFINITY, INFINITY};
  Vec2 high{-INFINITY, -INFINITY};
  std::vector<MapMarker> markers;

  void Include(Vec2 point) {
    low = glm::min(low, point);
    high = glm::max(high, point);
  }
};

Survey SurveyLevel() {
  Survey survey;
  Runtime::Current().VisitObjects([&](GameObject& object) {
    if (!object.activeInHierarchy()) return false;
    const Vec2 at(object.transform().position());
    for (const Collider2D* collider : object.GetComponents<Collider2D>())
      if (collider->enabled() && !collider->isTrigger) {
        survey.Include(collider->bounds().min);
        survey.Include(collider->bounds().max);
      }
    for (const TerrainRenderer* terrain : object.GetComponents<TerrainRenderer>())
      for (const Vec3& point : terrain->WorldSurface()) survey.Include(Vec2(point));
    // The four tests are independent, so one object can get several markers. Positions are not
    // passed to Include, so a marker alone does not widen the frame.
    if (object.tag == "Spawn") survey.markers.push_back({at, {0.2f, 0.85f, 0.3f, 1}, 3.0f});
    if (object.GetComponent<Collectible>()) survey.markers.push_back({at, {1.0f, 0.75f, 0.1f, 1}, 2.0f});
    if (Carries(object, kLevelEndGroup)) survey.markers.push_back({at, {0.9f, 0.15f, 0.15f, 1}, 4.0f});
    if (Carries(object, kMechanismGroup)) survey.markers.push_back({at, {0.85f, 0.2f, 0.85f, 1}, 2.5f});
    return false;
  });
  return survey;
}

/// The parallax backdrop is laid out for the player's view; on a map of the whole level it would
/// only repeat in every row and hide the track's surroundings, so it is left out.
void HideParallaxLayers() {
  std::vector<GameObject*> layers;
  Runtime::Current().VisitObjects([&](GameObject& object) {
    if (object.GetComponent<ParallaxLayer>()) layers.push_back(&object);
    return false;
  });
  // Switched off only after the walk has ended, so no object changes state while the visit is
  // still running.
  for (GameObject* layer : layers) layer->SetActive(false);
}

}  // namespace

bool SaveLevelPanorama(const std::filesystem::path& file) {
  Camera* camera = Camera::Current();
  if (!camera) {
    Log::Error("panorama: the level has no camera");
    return false;
  }
  // Must come before the survey: SurveyLevel skips inactive objects, so a hidden backdrop cannot
  // stretch the bounds.
  HideParallaxLayers();
  Survey survey = SurveyLevel();
  if (!(survey.low.x <= survey.high.x)) {
    Log::Error("panorama: the level holds nothing solid to frame");
    return false;
  }
  survey.low -= Vec2{kMargin, kMargin};
  // Twice the margin goes above the level. Even a single surveyed point thus gives a frame 8 wide
  // and 12 high, so the sizes below are never zero.
  survey.high += Vec2{kMargin, kMargin * 2.0f};
  // A long level is cut into rows stacked top to bottom, each a stretch of kRowMetres.
  const Vec2 size = survey.high - survey.low;
  // The width is shared out evenly rather than leaving a short last row: 300 m gives ceil(2.5) = 3
  // rows of 100 m, each 1200 pixels wide.
  const int rows = std::max(1, static_cast<int>(std::ceil(size.x / kRowMetres)));
  const float rowMetres = size.x / static_cast<float>(rows);
  const int width = static_cast<int>(std::ceil(rowMetres * kPixelsPerMetre));
  const int rowHeight = static_cast<int>(std::ceil(size.y * kPixelsPerMetre));

  Display display(DisplayOptions{.width = width, .height = rowHeight, .title = "panorama", .headless = true});
  RenderModule render(display);
  const float depth = camera->transform().position().z;
  camera->orthographic = true;
  // Half the framed height, so that the full height fills the strip at the same scale as the
  // width.
  camera->orthographicSize = size.y * 0.5f;
  camera->SetPixelSize(width, rowHeight);
  Guides guides;
  Runtime::Current().CollectGuides(guides);
  // Captures by reference, so each render places guides and markers with the camera where it
  // stands for that strip.
  render.AddOverlay([&](Display&, DrawList& frame) {
    DrawGuides(frame, *camera, guides);
    DrawMapMarkers(frame, *camera, survey.markers);
  });
  // Widened before multiplying, so that a large picture does not overflow int.
  const std::size_t rowBytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(rowHeight) * 4;
  const std::size_t gapBytes = static_cast<std::size_t>(width) * kRowGap * 4;
  std::vector<std::uint8_t> picture;
  for (int row = 0; row < rows; ++row) {
    // With low.x at 0 and rows of 100 m, the centres fall at 50, 150 and 250.
    const Vec2 centre{survey.low.x + rowMetres * (static_cast<float>(row) + 0.5f),
                      (survey.low.y + survey.high.y) * 0.5f};
    camera->transform().SetPosition({centre, depth});
    render.Render();
    const std::vector<std::uint8_t> shot = display.ReadPixels();
    // A capture of any other size would shift all later rows and no longer match the height given
    // to SavePng.
    if (shot.size() != rowBytes) return false;
    if (row > 0) picture.insert(picture.end(), gapBytes, 40);
    picture.insert(picture.end(), shot.begin(), shot.end());
  }
  // Gaps lie only between rows: three rows of 360 pixels make 1080 + 12 = 1092.
  const int height = rows * rowHeight + (rows - 1) * kRowGap;
  return Display::SavePng(file, {width, height}, picture);
}

}  // namespace cr
