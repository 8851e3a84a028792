/*
 * Builds one small scene from JSON text and checks that canvas, event system, image, button and
 * text fields take the values written there. Enums arrive as names, vectors and colours as arrays,
 * and links between objects as slash-separated paths from the root. The test asks for no frame
 * after the load, so what it reads is what the loader left.
 */
#include "engine/ui/ui_types.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/scene_loader.h"
#include "engine/ui/text.h"
#include "ui_fixture.h"

namespace cr::testing {
namespace {

using UiTypesTest = UiTest;

TEST_F(UiTypesTest, SceneFilesSetEveryUiComponentByName) {
  // HUD's firstSelected names Gas, which is declared further down in the same text, so the links
  // have to work for objects that come later.
  auto objects = runtime.loader().BuildFromText(R"({"objects": [
    {"name": "HUD", "components": [
       {"type": "Canvas", "fields": {"renderMode": "WorldSpace", "sortingOrder": 3, "referenceResolution": [800, 600],
                                      "matchWidthOrHeight": 1}},
       {"type": "EventSystem", "fields": {"firstSelected": "HUD/Gas", "sendNavigationEvents": false}},
       {"type": "Journal"}],
     "children": [
       {"name": "Gas", "components": [
          {"type": "Image", "fields": {"sprite": "hud/gas.svg", "color": [1, 1, 1, 0.5], "fillCenter": false,
                                       "border": 6, "raycastTarget": false, "anchorMin": [0, 0], "sizeDelta": [120, 80]}},
          {"type": "Button", "fields": {"interactable": false, "targetGraphic": "HUD/Gas",
             "pressedColor": [0.5, 0.5, 0.5, 1],
             "onPress": [{"target": "HUD", "component": "Journal", "method": "Note", "argument": "down"}],
             "onRelease": [{"target": "HUD", "method": "Note", "argument": "up"}],
             "onClick": [{"target": "HUD/Gas", "component": "Button", "method": "SetInteractable", "argument": true}],
             "onSelect": [{"target": "HUD/Title", "component": "Text", "method": "SetText", "argument": "gas"}]}}]},
       {"name": "Title", "components": [
          {"type": "Text", "fields": {"text": "Mission", "fontSize": 32, "bold": true, "alignment": "MiddleCenter",
                                      "font": "title.ttf", "color": [1, 0, 0, 1]}}]}]}]})",
                                                "hud.json");
  // The list holds a parent before its children, in the order of the text: 0 is HUD, 1 is Gas, 2
  // is Title. The size is asserted because the indexing below relies on it.
  ASSERT_EQ(objects.size(), 3u);
  GameObject& hud = *objects[0];
  GameObject& gas = *objects[1];
  const Canvas& canvasFields = *hud.GetComponent<Canvas>();
  EXPECT_EQ(canvasFields.renderMode, CanvasRenderMode::WorldSpace);
  EXPECT_EQ(canvasFields.referenceResolution, Vec2(800, 600));
  EXPECT_EQ(hud.GetComponent<EventSystem>()->firstSelected.Get(), &gas);
  EXPECT_FALSE(hud.GetComponent<EventSystem>()->sendNavigationEvents);

  const Image& image = *gas.GetComponent<Image>();
  EXPECT_EQ(image.sprite, "hud/gas.svg");
  EXPECT_FLOAT_EQ(image.border, 6);
  EXPECT_FALSE(image.raycastTarget);
  EXPECT_EQ(image.sizeDelta, Vec2(120, 80));
  const Button& button = *gas.GetComponent<Button>();
  EXPECT_FALSE(button.interactable);
  // The JSON gives the path of the game object, yet the reference has to yield the Image component
  // on it.
  EXPECT_EQ(button.targetGraphic.Get(), &image);
  EXPECT_EQ(button.pressedColor, (Color{0.5f, 0.5f, 0.5f, 1}));
  ASSERT_EQ(button.onPress.size(), 1u);
  EXPECT_EQ(button.onPress[0].target.Get(), &hud);
  // A binding keeps its component and method as plain names; its argument may be text or, as here,
  // a boolean.
  EXPECT_EQ(button.onClick[0].method, "SetInteractable");
  EXPECT_EQ(button.onSelect[0].component, "Text");

  const Text& title = *objects[2]->GetComponent<Text>();
  EXPECT_EQ(title.text, "Mission");
  EXPECT_EQ(title.fontSize, 32);
  EXPECT_TRUE(title.bold);
  EXPECT_EQ(title.alignment, TextAnchor::MiddleCenter);
  EXPECT_EQ(title.font, "title.ttf");
}

}  // namespace
}  // namespace cr::testing
