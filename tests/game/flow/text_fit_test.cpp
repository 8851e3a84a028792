// Every localised string in the box it is shown in, in every language of the table and on a
// landscape, a portrait and a very wide screen: laid out as the renderer lays it out (wrapping and
// shrinking where a label allows), it must fit. Labels are found where the game puts the text: the
// LocalizedLabels of the scenes and templates, and the labels the game's code fills.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/render/screen.h"
#include "engine/services/localisation.h"
#include "engine/ui/canvas_space.h"
#include "engine/ui/text.h"
#include "engine/ui/text_layout.h"
#include "engine/ui/ui_tree.h"
#include "game/flow/localized_label.h"
#include "headless_game.h"

namespace cr::testing {
namespace {

/// A label the game's code fills, and the keys it fills it from ("%1" becomes 12).
struct CodeLabel {
  const char* path;
  std::vector<const char*> keys;
  /// Put after the text (the pause title's mission number).
  const char* suffix = "";
};

/// Where the labels are: a scene loaded on its own, or a template spawned on the map.
struct Screenful {
  const char* scene;
  std::vector<const char*> templates;
  std::vector<CodeLabel> labels;
};

const std::vector<Screenful> kScreens = {
    {"MainMenu",
     {"Settings", "HUD", "VehicleHero"},
     {{"MainMenu/MenuCanvas/LockedNotice", {"map.locked"}},
      {"Settings/Panel/Box/Title", {"settings.title"}},
      {"Settings/Panel/Box/MusicLabel", {"settings.music"}},
      {"Settings/Panel/Box/SoundLabel", {"settings.sound"}},
      {"Settings/Panel/Box/LanguageLabel", {"settings.language"}},
      {"Settings/Panel/Box/FullScreenLabel", {"settings.fullscreen"}},
      {"Settings/Panel/Box/LanguageValue", {"language.name"}},
      {"Settings/Panel/Box/FullScreenValue", {"settings.on", "settings.off"}},
      {"Settings/Panel/Box/GhostLabel", {"settings.ghost"}},
      {"Settings/Panel/Box/GhostValue", {"settings.on", "settings.off"}},
      {"MainMenu/MenuCanvas/CampaignTotal/Total", {"map.total"}, " 12:03.50"},
      {"Settings/Panel/Box/AnalyticsLabel", {"settings.analytics"}},
      {"Settings/Panel/Box/AnalyticsValue", {"settings.on", "settings.off"}},
      {"Settings/Panel/ControlsBox/GasRow/Label", {"controls.gas", "controls.brake", "controls.recover", "controls.pause"}},
      {"Settings/Panel/ControlsBox/GasRow/KeyButton/Value", {"controls.press_key"}},
      {"Settings/Panel/ControlsBox/GasRow/PadButton/Value", {"controls.press_pad"}},
      {"HUD/PauseView/Panel/MissionTitle", {"paused_menu_mission_title"}, " 12"},
      {"VehicleHero/Player/Hero/Speech/Bubble/Label", {"cookie_tips"}}}},
    {"LevelEnd",
     {},
     {{"LevelEnd/Overlay/Panel/Title", {"mission_completed_title", "mission_failed_title", "mission_aborted_title"}},
      {"LevelEnd/Overlay/Panel/Level", {"results.level"}},
      {"LevelEnd/Overlay/Panel/Reason", {"results.reason.heroDropped", "results.reason.quit"}},
      {"LevelEnd/Overlay/Panel/NewBest", {"results.new_best"}},
      {"LevelEnd/Overlay/Panel/MedalName", {"medal.gold", "medal.silver", "medal.bronze"}},
      {"LevelEnd/Overlay/Panel/BestTime", {"results.best"}, " 123.45 s"}}},
    {"IntroScene",
     {"Intro/Frame0", "Intro/Frame1", "Intro/Frame2", "Intro/Frame3", "Intro/Frame4", "Intro/Frame5", "Intro/Frame6",
      "Intro/Frame7", "Intro/Frame8"},
     {}},
    {"Credits", {}, {}},
};

struct Shape {
  int width;
  int height;
};
const Shape kShapes[] = {{1280, 720}, {720, 1280}, {2520, 1080}};

GameObject* ChildNamed(GameObject& parent, std::string_view name) {
  for (Transform* child : parent.transform().children())
    if (child->gameObject().name == name) return &child->gameObject();
  return nullptr;
}

/// The object at `path` ("Root/Child/..."), active or not; the first segment names a root object,
/// or the scene's own name for the scene's roots.
GameObject* FindPath(Runtime& runtime, std::string_view path) {
  std::vector<std::string> parts;
  for (std::size_t start = 0, end; start <= path.size(); start = end + 1) {
    end = std::min(path.find('/', start), path.size());
    parts.emplace_back(path.substr(start, end - start));
  }
  const bool sceneRoot = parts.front() == runtime.ActiveSceneName() && parts.size() > 1;
  const std::string& rootName = sceneRoot ? parts[1] : parts[0];
  GameObject* object = nullptr;
  runtime.VisitObjects([&](GameObject& o) {
    if (!o.transform().parent() && o.name == rootName) object = &o;
    return object != nullptr;
  });
  for (std::size_t i = sceneRoot ? 2 : 1; object && i < parts.size(); ++i) object = ChildNamed(*object, parts[i]);
  return object;
}

std::string Filled(std::string text) {
  for (std::size_t at; (at = text.find("%1")) != std::string::npos;) text.replace(at, 2, "12");
  return text;
}

class TextFitTest : public ::testing::TestWithParam<Screenful> {
 protected:
  ~TextFitTest() override { std::filesystem::remove_all(folder); }

  /// Shows `text` in `label` with everything above it active, and lays it out in its box.
  void ExpectFits(Text& label, const std::string& text, const std::string& where) {
    for (Transform* at = &label.gameObject().transform(); at; at = at->parent()) at->gameObject().SetActive(true);
    label.SetText(text);
    const UiTree tree = UiTree::Collect();
    for (const UiTree::Node& node : tree.nodes()) {
      if (node.object != &label.gameObject()) continue;
      const CanvasSpace& space = tree.SpaceOf(node);
      // World-space canvases are measured in their own units: their size on screen follows the camera.
      const LabelBox box = space.overlay() ? LabelBox::Of(label, node.rect, space)
                                           : LabelBox{label.fontSize, label.minFontSize > 0 ? label.minFontSize
                                                                                            : label.fontSize,
                                                      node.rect.size()};
      const TextBlock block = layout.Arrange(label, box);
      EXPECT_TRUE(block.fits) << where << ": \"" << text << "\" needs " << block.width << "×" << block.height
                              << " px at " << block.pixelSize << " px, the box is " << box.size.x << "×"
                              << box.size.y;
      if (space.overlay()) ExpectOnScreen(label, tree.ScreenRect(node), block, where + ": \"" + text + "\"");
      return;
    }
    ADD_FAILURE() << where << ": not drawn";
  }

  /// The glyphs, placed in `box` (screen pixels) by the label's alignment, lie on the screen.
  static void ExpectOnScreen(const Text& label, const UiRect& box, const TextBlock& block, const std::string& where) {
    const int column = static_cast<int>(label.alignment) % 3;
    const float width = static_cast<float>(block.width);
    const float left = column == 0 ? box.min.x : column == 1 ? box.center().x - width / 2 : box.max.x - width;
    const int row = static_cast<int>(label.alignment) / 3;
    const float height = static_cast<float>(block.height);
    const float bottom = row == 0 ? box.max.y - height : row == 1 ? box.center().y - height / 2 : box.min.y;
    // A box wholly above or below the screen is scrolled away (the credits), not cut off.
    const float screenHeight = static_cast<float>(Screen::height());
    const bool shown = box.max.y > 0 && box.min.y < screenHeight;
    EXPECT_TRUE(left >= -0.5f && left + width <= static_cast<float>(Screen::width()) + 0.5f &&
                (!shown || (bottom >= -0.5f && bottom + height <= screenHeight + 0.5f)))
        << where << " runs off the screen: " << left << ".." << left + width << " × " << bottom << ".."
        << bottom + height << " on " << Screen::width() << "×" << Screen::height();
  }

  // One folder per case and process: the cases run side by side, and other builds' tests too.
  std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                 ("cr_text_fit-" + std::to_string(::getpid()) + "-" + GetParam().scene);
  TextLayout layout{std::filesystem::path(CR_SOURCE_DIR) / "assets/fonts"};
};

TEST_P(TextFitTest, EveryLocalisedStringFitsItsBox) {
  const Screenful& screen = GetParam();
  for (const Shape shape : kShapes) {
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    HeadlessGame game(folder);
    Screen::SetSize(shape.width, shape.height);
    game.runtime().LoadScene(screen.scene);
    for (const char* name : screen.templates) game.runtime().Spawn(name, {0, 0, 0});
    game.Frame();
    Localisation& table = Localisation::Current();
    for (const std::string& language : std::vector<std::string>(table.Languages())) {
      table.SetLanguage(language);
      const std::string at = std::string(screen.scene) + " " + std::to_string(shape.width) + "×" +
                             std::to_string(shape.height) + " in " + language + ", ";
      std::vector<LocalizedLabel*> localised;
      game.runtime().VisitObjects([&](GameObject& o) {
        for (LocalizedLabel* label : o.GetComponents<LocalizedLabel>()) localised.push_back(label);
        return false;
      });
      for (LocalizedLabel* label : localised)
        for (const std::string& key : {label->key, label->desktopKey})
          if (!key.empty()) ExpectFits(*label->gameObject().GetComponent<Text>(), table.Get(key), at + key);
      for (const CodeLabel& code : screen.labels) {
        GameObject* object = FindPath(game.runtime(), code.path);
        ASSERT_TRUE(object && object->GetComponent<Text>()) << code.path;
        for (const char* key : code.keys)
          ExpectFits(*object->GetComponent<Text>(), Filled(table.Get(key)) + code.suffix, at + key);
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, TextFitTest, ::testing::ValuesIn(kScreens),
                         [](const auto& param) { return std::string(param.param.scene); });

}  // namespace
}  // namespace cr::testing
