/*
 * Builds scenes from JSON text and from files, then checks the resulting objects or the text of
 * the SceneLoadError. Build and ErrorOf go through the runtime's own loader but leave the objects
 * with the caller, so no hook runs and the probe journal stays empty. The Everything component is
 * registered with a field of each supported kind, and its defaults show whether a field was set or
 * left alone. Successful builds are read by index, parents before their children. Refusals are
 * matched by fragments naming the file, object and field, and the last tests check that a failure
 * leaves nothing behind.
 */
#include <gtest/gtest.h>

#include "core_fixture.h"
#include "engine/core/game_object.h"
#include "engine/core/layers.h"
#include "engine/core/log.h"
#include "engine/core/scene_loader.h"
#include "engine/core/type_registry.h"

namespace cr::testing {
namespace {

enum class Mode { Calm, Action };
// Deliberately left out of the type registration below, so a scene that sets a field of this type
// has to be refused.
enum class Unnamed { First, Second };

// A plain struct, not a component, used as the element type of a list field.
struct Floor {
  int index = 0;
  Vec3 position{};
};

/// A component with one field of every kind scene files can set.
class Everything : public Component {
 public:
  bool flag = false;
  int count = 0;
  // Not zero, so a field that was left alone can be told from one that was cleared.
  float speed = 1.5f;
  std::string title;
  Vec2 size{1, 1};
  Vec3 offset{};
  Color tint{1, 1, 1, 1};
  Mode mode = Mode::Calm;
  Unnamed unnamed = Unnamed::First;
  ObjectRef<GameObject> target;
  ObjectRef<Transform> anchor;
  ObjectRef<Probe> probe;
  MethodBinding onPress;
  std::vector<float> weights;
  std::vector<ObjectRef<GameObject>> points;
  std::vector<Floor> floors;
};

class SceneLoaderTest : public CoreTest {
 protected:
  // The base constructor has already run, so these types join the registry that is current after
  // its setup. The strings are the names that scene files must use.
  SceneLoaderTest() {
    TypeRegistry& r = TypeRegistry::Current();
    // The names follow the order of the enumerators, so "Action" reads as Mode::Action.
    r.RegisterEnum<Mode>({"Calm", "Action"});
    r.RegisterStruct<Floor>("Floor").Field("index", &Floor::index).Field("position", &Floor::position);
    r.Register<Everything>("Everything")
        .Field("flag", &Everything::flag)
        .Field("count", &Everything::count)
        .Field("speed", &Everything::speed)
        .Field("title", &Everything::title)
        .Field("size", &Everything::size)
        .Field("offset", &Everything::offset)
        .Field("tint", &Everything::tint)
        .Field("mode", &Everything::mode)
        .Field("unnamed", &Everything::unnamed)
        .Field("target", &Everything::target)
        .Field("anchor", &Everything::anchor)
        .Field("probe", &Everything::probe)
        .Field("onPress", &Everything::onPress)
        .Field("weights", &Everything::weights)
        .Field("points", &Everything::points)
        .Field("floors", &Everything::floors);
    Layers::Define(8, "Track");
  }

  // The caller owns the result and nothing is handed to the runtime. "test.json" is only the name
  // that error messages show; no such file is read.
  std::vector<std::unique_ptr<GameObject>> Build(const std::string& text) {
    return runtime->loader().BuildFromText(text, "test.json");
  }
  // An empty result means the text was accepted. Only SceneLoadError is caught, so any other
  // exception fails the test.
  std::string ErrorOf(const std::string& text) {
    try {
      Build(text);
    } catch (const SceneLoadError& e) {
      return e.what();
    }
    return "";
  }
};

TEST_F(SceneLoaderTest, EveryFieldKindAndReferenceIsRead) {
  // Holder refers to Elevator and Floor1 before either appears in the text, so references can be
  // resolved only once all objects exist.
  auto objects = Build(R"({"objects": [
    {"name": "Holder", "tag": "GameController", "layer": "Track", "position": [1, 2], "rotation": 90, "scale": 2,
     "components": [{"type": "Everything", "fields": {
        "flag": true, "count": 3, "speed": 2, "title": "hi", "size": [2, 3], "offset": [1, 2, 3],
        "tint": "#ff000080", "mode": "Action", "target": "Elevator/Floor1", "anchor": "Elevator",
        "probe": "Elevator/Floor1", "onPress": {"target": "Elevator/Floor1", "component": "Probe", "method": "Take", "argument": 2.5},
        "weights": [0.5, 1], "points": ["Elevator", "Elevator/Floor1"],
        "floors": [{"index": 1, "position": [0, 4]}]}}]},
    {"name": "Elevator", "active": false, "children": [
      {"name": "Floor1", "components": [{"type": "Probe", "enabled": false}]}]}]})");
  // The order is Holder, Elevator, Floor1: a nested child gets its own entry right after its
  // parent.
  ASSERT_EQ(objects.size(), 3u);
  GameObject& holder = *objects[0];
  EXPECT_EQ(holder.tag, "GameController");
  EXPECT_EQ(holder.layer, 8);
  // Two numbers are enough for a position and leave z at 0.
  EXPECT_EQ(holder.transform().localPosition(), Vec3(1, 2, 0));
  // A single number scales all three axes.
  EXPECT_EQ(holder.transform().localScale(), Vec3(2, 2, 2));
  auto& e = *holder.GetComponent<Everything>();
  EXPECT_TRUE(e.flag);
  EXPECT_EQ(e.count, 3);
  EXPECT_FLOAT_EQ(e.speed, 2);
  EXPECT_EQ(e.title, "hi");
  EXPECT_EQ(e.size, Vec2(2, 3));
  EXPECT_EQ(e.offset, Vec3(1, 2, 3));
  EXPECT_FLOAT_EQ(e.tint.r, 1);
  // The last two hex digits are the alpha: 80 is 128, and 128 / 255 is about 0.502.
  EXPECT_NEAR(e.tint.a, 128 / 255.0f, 1e-6);
  EXPECT_EQ(e.mode, Mode::Action);
  EXPECT_EQ(e.target.Get(), objects[2].get());
  EXPECT_EQ(e.anchor.Get(), &objects[1]->transform());
  // The scene names only the object; the type of the field picks the component on it.
  EXPECT_EQ(e.probe.Get(), objects[2]->GetComponent<Probe>());
  EXPECT_EQ(e.onPress.target.Get(), objects[2].get());
  // The cast needs the exact stored type, so it would throw if the argument had been kept as a
  // double.
  EXPECT_EQ(std::any_cast<float>(e.onPress.argument), 2.5f);
  EXPECT_EQ(e.weights, (std::vector<float>{0.5f, 1}));
  ASSERT_EQ(e.points.size(), 2u);
  EXPECT_EQ(e.points[1].Get(), objects[2].get());
  ASSERT_EQ(e.floors.size(), 1u);
  EXPECT_EQ(e.floors[0].position, Vec3(0, 4, 0));
  EXPECT_FALSE(objects[1]->activeSelf());
  EXPECT_FALSE(objects[2]->GetComponent<Probe>()->enabled());
  EXPECT_EQ(objects[2]->transform().parent(), &objects[1]->transform());
  EXPECT_TRUE(Probe::Journal().empty()) << "nothing is live before the runtime adopts it";
}

TEST_F(SceneLoaderTest, AnIndexPicksOneOfSeveralComponentsOfTheFieldsType) {
  auto objects = Build(R"({"objects": [{"name": "A", "components": [
    {"type": "Probe", "fields": {"label": "first"}}, {"type": "Probe", "fields": {"label": "second"}},
    {"type": "Everything", "fields": {"probe": "A#1"}}]}]})");
  // The index counts from zero, so "A#1" is the second Probe.
  EXPECT_EQ(objects[0]->GetComponent<Everything>()->probe->label, "second");
}

TEST_F(SceneLoaderTest, OneComponentsFieldsAreReadWithoutBuildingTheScene) {
  WriteAsset("scenes/Level.json", R"({"objects": [
    {"name": "Other", "components": [{"type": "Everything", "fields": {"speed": 9}}]},
    {"name": "Holder", "components": [{"type": "Probe"},
      {"type": "Everything", "fields": {"speed": 4, "title": "read", "target": "Other"}},
      {"type": "Everything", "fields": {"speed": 7}}]},
    {"name": "Bare"}]})");
  // Holder has two matching components and the first one counts: speed 4, not 7, and not the 9 of
  // another object. Bare exists but has no such component, and Nobody is not in the scene; both
  // report false and leave the defaults.
  const struct {
    const char* object;
    bool found;
    float speed;
    const char* title;
  } rows[] = {{"Holder", true, 4, "read"}, {"Bare", false, 1.5f, ""}, {"Nobody", false, 1.5f, ""}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.object);
    // A new component for each row, so values read for one cannot pass for the defaults of the
    // next.
    Everything e;
    EXPECT_EQ(runtime->loader().ReadComponentFields("Level", row.object, "Everything", e), row.found);
    EXPECT_FLOAT_EQ(e.speed, row.speed);
    EXPECT_EQ(e.title, row.title);
    EXPECT_FALSE(e.target) << "references stay as they are";
  }
  EXPECT_TRUE(Probe::Journal().empty()) << "nothing was built";
}

TEST_F(SceneLoaderTest, AReadComponentsBadValueIsRefusedAsTheLoaderWould) {
  WriteAsset(
      "scenes/Level.json",
      R"({"objects": [{"name": "Holder", "components": [{"type": "Everything", "fields": {"speed": "fast"}}]}]})");
  Everything e;
  try {
    runtime->loader().ReadComponentFields("Level", "Holder", "Everything", e);
    // Reached only when the call returns normally, so silent acceptance fails the test too.
    ADD_FAILURE() << "a text for a number was accepted";
  } catch (const SceneLoadError& error) {
    EXPECT_NE(std::string(error.what()).find("field 'speed'"), std::string::npos) << error.what();
  }
}

TEST_F(SceneLoaderTest, FieldsLeftOutKeepTheirDefaults) {
  auto objects = Build(R"({"objects": [{"components": [{"type": "Everything"}]}]})");
  auto& e = *objects[0]->GetComponent<Everything>();
  EXPECT_FLOAT_EQ(e.speed, 1.5f);
  EXPECT_EQ(objects[0]->name, "GameObject");
}

TEST_F(SceneLoaderTest, TemplateInstancesTakeOverrides) {
  // The template sets label "plain" and leaves count at 0, so the values checked below can come
  // only from the overrides.
  WriteAsset("templates/Button.json", R"({"objects": [{"name": "Button",
    "components": [{"type": "Probe", "fields": {"label": "plain"}}],
    "children": [{"name": "Cap", "components": [{"type": "Everything"}]}]}]})");
  // Override keys are paths inside the template, the empty one being its root, followed by
  // component type and field. The reference "Left" uses the instance's new name, so renaming has
  // to come before references are resolved.
  auto objects = Build(R"({"objects": [{"template": "Button", "name": "Left", "position": [4, 0],
    "overrides": {"": {"Probe": {"label": "left"}}, "Cap": {"Everything": {"count": 9, "target": "Left"}}}}]})");
  ASSERT_EQ(objects.size(), 2u);
  EXPECT_EQ(objects[0]->name, "Left");
  EXPECT_EQ(objects[0]->GetComponent<Probe>()->label, "left");
  EXPECT_EQ(objects[1]->GetComponent<Everything>()->count, 9);
  EXPECT_EQ(objects[1]->GetComponent<Everything>()->target.Get(), objects[0].get());
  EXPECT_EQ(objects[0]->transform().localPosition(), Vec3(4, 0, 0));
}

TEST_F(SceneLoaderTest, BadFilesAreRefusedWithFileObjectAndFieldNamed) {
  // Each fragment must appear somewhere in the message, which leaves the wording around it free to
  // change.
  struct Row {
    const char* text;
    std::vector<std::string> fragments;
  };
  // Each text breaks one rule. In the first, the stray comma is on the second line, hence
  // "test.json:2:". "A#1" fails where A has a single Probe, as only index 0 exists. -1e39 is a
  // valid double but lies beyond the largest float, about 3.4e38.
  const Row rows[] = {
      {"{\"objects\": [\n  {\"name\": \"A\",}\n]}", {"test.json:2:", "syntax error"}},
      {R"({"objects": [{"name": "A", "components": [{"type": "Warp"}]}]})",
       {"object 'A'", "component 'Warp'", "unknown component type"}},
      {R"({"objects": [{"name": "A", "components": [{"type": "Everything", "fields": {"sped": 1}}]}]})",
       {"object 'A'", "field 'sped'", "unknown field"}},
      {R"({"objects": [{"name": "A", "components": [{"type": "Everything", "fields": {"count": 1.5}}]}]})",
       {"field 'count'", "expected an integer"}},
      {R"({"objects": [{"name": "A", "components": [{"type": "Everything", "fields": {"speed": "fast"}}]}]})",
       {"field 'speed'", "expected a number"}},
      {R"({"objects": [{"name": "A", "components": [{"type": "Everything", "fields": {"mode": "Panic"}}]}]})",
       {"field 'mode'", "enum"}},
      {R"({"objects": [{"name": "A", "components": [{"type": "Everything", "fields": {"unnamed": "First"}}]}]})",
       {"field 'unnamed'", "enum"}},
      {R"({"objects": [{"name": "A", "children": [{"name": "B", "components": [{"type": "Everything", "fields": {"target": "A/C"}}]}]}]})",
       {"object 'A/B'", "field 'target'", "dangling reference", "'A/C'"}},
      {R"({"objects": [{"name": "A", "components": [{"type": "Everything", "fields": {"probe": "A"}}]}]})",
       {"field 'probe'", "Probe"}},
      {R"({"objects": [{"name": "A", "components": [{"type": "Probe"}, {"type": "Everything", "fields": {"probe": "A#1"}}]}]})",
       {"field 'probe'", "'A#1'"}},
      {R"({"objects": [{"name": "A", "components": [{"type": "Probe"}, {"type": "Everything", "fields": {"probe": "A#x"}}]}]})",
       {"bad component index"}},
      {R"({"objects": [{"name": "A", "components": [{"type": "Everything", "fields": {"floors": [{"level": 1}]}}]}]})",
       {"floors[0].level", "unknown field of Floor"}},
      {R"({"objects": [{"name": "A", "components": [{"type": "Everything", "fields": {"onPress": {"target": "A", "component": "Probe", "method": "Fly"}}}]}]})",
       {"field 'onPress'", "no method 'Fly'"}},
      {R"({"objects": [{"name": "A", "layer": "Water"}]})", {"object 'A'", "unknown layer"}},
      {R"({"objects": [{"name": "A", "colour": "red"}]})", {"object 'A'", "unknown key 'colour'"}},
      {R"({"objects": [{"template": "Missing"}]})", {"template 'Missing'", "cannot be read"}},
      {R"({"objects": [{"template": "../../etc/passwd"}]})", {"invalid template name"}},
      {R"({"objects": [{"name": "A"}, {"name": "B"}, {"name": "A"}]})",
       {"object 'A'", "used twice", "entries 0 and 2 of 'objects'"}},
      {R"({"objects": [{"name": "P", "children": [{"name": "C"}, {"name": "C"}]}]})",
       {"object 'P/C'", "entries 0 and 1 of 'children'"}},
      {R"([1, 2])", {"expected {\"objects\""}},
      {R"({"objects": [{"name": 0}]})", {"'name' must be a string"}},
      // Beyond a float: an infinite scale made Box2D abort on the first physics step.
      {R"({"objects": [{"name": "A", "scale": [1, 4e83]}]})", {"object 'A'", "'scale' must be"}},
      {R"({"objects": [{"name": "A", "components": [{"type": "Everything", "fields": {"speed": -1e39}}]}]})",
       {"field 'speed'", "expected a number"}},
  };
  for (const Row& row : rows) {
    const std::string error = ErrorOf(row.text);
    // Stops at an accepted text and prints it, since an empty message would fail every fragment
    // check as well.
    ASSERT_FALSE(error.empty()) << row.text;
    for (const std::string& fragment : row.fragments) EXPECT_NE(error.find(fragment), std::string::npos) << error;
  }
}

TEST_F(SceneLoaderTest, HostileFilesAreRefusedWithWhereTheyGoWrong) {
  struct Row {
    const char* scene;
    std::vector<std::string> fragments;
  };
  const Row rows[] = {
      {"huge_number", {"huge_number.json:2:", "number overflow parsing '1e400'"}},
      // 100 levels; 20,000 ran the loader's recursion off the end of the stack.
      {"deep_children", {"children nested more than 64 deep"}},
  };
  // A separate loader that reads the test data in the source tree instead of the temporary assets
  // folder. The number 1e400 in the first file is beyond even a double, which ends near 1.8e308,
  // so parsing itself fails.
  SceneLoader loader(CR_SOURCE_DIR "/tests/data");
  for (const Row& row : rows) {
    try {
      loader.BuildScene(row.scene);
      // Reached only if the build did not throw.
      ADD_FAILURE() << row.scene << " was accepted";
    } catch (const SceneLoadError& e) {
      for (const std::string& fragment : row.fragments)
        EXPECT_NE(std::string(e.what()).find(fragment), std::string::npos) << e.what();
    }
  }
}

TEST_F(SceneLoaderTest, FailedTemplateBuildsDoNotCountAsNesting) {
  WriteAsset("templates/Broken.json", R"({"objects": [{"name": "B", "components": [{"type": "Warp"}]}]})");
  WriteAsset("templates/Fine.json", R"({"objects": [{"name": "F"}]})");
  // All builds here share the runtime's loader. A nesting count left raised by each failure would
  // stand at 20 when "Fine" is built, and a good template could be refused as too deep.
  for (int i = 0; i < 20; ++i) EXPECT_NE(ErrorOf(R"({"objects": [{"template": "Broken"}]})"), "");
  EXPECT_EQ(ErrorOf(R"({"objects": [{"template": "Fine"}]})"), "");
  // A template that instantiates itself would recurse without end if the loader did not stop it.
  WriteAsset("templates/Loop.json", R"({"objects": [{"template": "Loop"}]})");
  EXPECT_NE(ErrorOf(R"({"objects": [{"template": "Loop"}]})").find("includes itself"), std::string::npos);
  EXPECT_EQ(ErrorOf(R"({"objects": [{"template": "Fine"}]})"), "") << "a refused loop leaves the count as it was";
}

TEST_F(SceneLoaderTest, ARefusedFileLeavesNoTraceInTheRuntime) {
  // The first object is valid and only the second has a dangling reference, so this shows that a
  // scene is taken whole or not at all.
  WriteAsset("scenes/Half.json", R"({"objects": [{"name": "Fine", "components": [{"type": "Probe"}]},
    {"name": "Bad", "components": [{"type": "Everything", "fields": {"target": "Nowhere"}}]}]})");
  // Must exist before the load to catch its message: LoadScene reports a refused file in the log,
  // and no exception is expected here.
  LogCapture log;
  runtime->LoadScene("Half");
  EXPECT_EQ(GameObject::Find("Fine"), nullptr);
  EXPECT_TRUE(Probe::Journal().empty());
  EXPECT_TRUE(log.Contains("Half.json: object 'Bad'"));
}

}  // namespace
}  // namespace cr::testing
