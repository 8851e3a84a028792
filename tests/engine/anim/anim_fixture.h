/*
 * Gives animation tests a live runtime over a throwaway folder, plus two components for clips to
 * act on. A test writes its files, loads them or steps frames, then reads Tint's fields or
 * Listener's calls. The constructor registers the types before it builds the runtime, and the
 * destructor drops the runtime before deleting the folder.
 */
#pragma once
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "engine/anim/anim_types.h"
#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/type_registry.h"

namespace cr::testing {

/// Fields for clips to animate through the registry.
class Tint : public Component {
 public:
  // The fields differ in type (colour, float, int, bool, vector), so a test can animate each kind
  // of value.
  Color color{1, 1, 1, 1};
  float glow = 0;
  int frame = 0;
  bool lit = false;
  Vec2 offset{0, 0};
};

/// Records the by-name calls animation events make.
class Listener : public Component {
 public:
  // Kept in call order with the argument in the text: Take(3) appends "Take 3", so one comparison
  // checks order and values.
  std::vector<std::string> calls;
  void Ping() { calls.push_back("Ping"); }
  void Take(int value) { calls.push_back("Take " + std::to_string(value)); }
  /// Stops the object's Animation from inside an event.
  void Halt();
};

/// A runtime over a fresh temporary assets folder that tests write clips and scenes into.
class AnimTest : public ::testing::Test {
 protected:
  AnimTest() {
    TypeRegistry& registry = TypeRegistry::Current();
    RegisterAnimTypes(registry);
    registry.Register<Tint>("Tint")
        .Field("color", &Tint::color)
        .Field("glow", &Tint::glow)
        .Field("frame", &Tint::frame)
        .Field("lit", &Tint::lit)
        .Field("offset", &Tint::offset);
    registry.Register<Listener>("Listener")
        .Method("Ping", &Listener::Ping)
        .Method("Take", &Listener::Take)
        .Method("Halt", &Listener::Halt);
    Log::SetEcho(false);
    // mkdtemp overwrites the six X's in place, so this must be a writable string; afterwards it
    // holds the real folder name, unique to this test.
    std::string pattern = (std::filesystem::temp_directory_path() / "cr-anim-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "mkdtemp failed";
    assets = pattern;
    runtime = std::make_unique<Runtime>(RuntimeOptions{.assetsDir = assets});
  }
  ~AnimTest() override {
    runtime.reset();
    // With an error code remove_all reports failure instead of throwing, which inside a destructor
    // would end the whole test program.
    std::error_code error;
    std::filesystem::remove_all(assets, error);
    Log::SetEcho(true);
  }

  void WriteAsset(const std::string& relativePath, const std::string& text) {
    const auto path = assets / relativePath;
    std::filesystem::create_directories(path.parent_path());
    // The stream is a temporary, closed at the end of the statement, so the text is on file before
    // a test loads it.
    std::ofstream(path) << text;
  }
  void WriteClip(const std::string& name, const std::string& json) { WriteAsset("anim/" + name + ".json", json); }

  // With the default step, Frames(30) advances half a second.
  void Frames(int count, double seconds = 1.0 / 60) {
    for (int i = 0; i < count; ++i) runtime->Frame(seconds);
  }

  std::filesystem::path assets;
  std::unique_ptr<Runtime> runtime;
};

}  // namespace cr::testing
