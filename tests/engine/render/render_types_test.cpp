/*
 * Checks that scene text can fill in the fields of cameras and sprite renderers. The render types
 * are registered first, then the loader builds objects from JSON, finding each component by its
 * type name and each field by its key. The test then reads the finished components back, so a
 * field renamed or left out of the registration shows up here as a wrong value.
 */
#include "engine/render/render_types.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_loader.h"
#include "engine/core/type_registry.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"

namespace cr {
namespace {

TEST(RenderTypesTest, SceneFilesSetCameraAndSpriteFieldsByName) {
  RegisterRenderTypes(TypeRegistry::Current());
  Runtime runtime(RuntimeOptions{.assetsDir = CR_SOURCE_DIR "/assets"});
  // The scene is given inline as a raw string, which ends at the first closing bracket followed by
  // a double quote, so no value in the JSON may contain that pair.
  const auto objects = runtime.loader().BuildFromText(R"({"objects": [
    {"name": "Main Camera", "tag": "MainCamera", "components": [{"type": "Camera", "fields": {
      "orthographic": false, "orthographicSize": 7.5, "fieldOfView": 40, "nearClipPlane": 1,
      "farClipPlane": 50, "backgroundColor": [0.1, 0.2, 0.3, 1]}}]},
    {"name": "Cookie", "components": [{"type": "SpriteRenderer", "fields": {
      "sprite": "demo/cookie.svg", "shape": "Circle", "size": [2, 3], "pivot": [0.5, 0],
      "color": [1, 0.5, 0.25, 0.75], "flipX": true, "flipY": true, "sortingLayer": "Foreground",
      "sortingOrder": -3, "textureOffset": [0.25, 0.5]}}]},
    {"name": "Box", "components": [{"type": "SpriteRenderer", "fields": {"shape": 0}}]}
  ]})",
                                                      "render.json");
  // The objects come back in the order of the text and are picked by index below, so the test must
  // stop here if the count is wrong.
  ASSERT_EQ(objects.size(), 3u);

  const Camera* camera = objects[0]->GetComponent<Camera>();
  ASSERT_NE(camera, nullptr);
  EXPECT_FALSE(camera->orthographic);
  EXPECT_FLOAT_EQ(camera->orthographicSize, 7.5f);
  EXPECT_FLOAT_EQ(camera->fieldOfView, 40);
  EXPECT_FLOAT_EQ(camera->nearClipPlane, 1);
  EXPECT_FLOAT_EQ(camera->farClipPlane, 50);
  // The extra parentheses keep the macro from taking the commas inside the braces as separate
  // arguments.
  EXPECT_EQ(camera->backgroundColor, (Color{0.1f, 0.2f, 0.3f, 1}));

  const SpriteRenderer* cookie = objects[1]->GetComponent<SpriteRenderer>();
  ASSERT_NE(cookie, nullptr);
  EXPECT_EQ(cookie->sprite, "demo/cookie.svg");
  EXPECT_EQ(cookie->shape, SpriteShape::Circle);
  EXPECT_EQ(cookie->size, Vec2(2, 3));
  EXPECT_EQ(cookie->pivot, Vec2(0.5f, 0));
  EXPECT_EQ(cookie->color, (Color{1, 0.5f, 0.25f, 0.75f}));
  EXPECT_TRUE(cookie->flipX);
  EXPECT_TRUE(cookie->flipY);
  EXPECT_EQ(cookie->sortingLayer, "Foreground");
  EXPECT_EQ(cookie->sortingOrder, -3);
  EXPECT_EQ(cookie->textureOffset, Vec2(0.25f, 0.5f));

  // An enum field can be given by number as well as by name: 0 here, "Circle" above.
  EXPECT_EQ(objects[2]->GetComponent<SpriteRenderer>()->shape, SpriteShape::Rectangle);
}

}  // namespace
}  // namespace cr
