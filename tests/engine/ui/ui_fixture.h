#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/method_binding.h"
#include "engine/core/runtime.h"
#include "engine/input/input_module.h"
#include "engine/input/scripted_input.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"

namespace cr::testing {

/// Receives button bindings by name and writes down what it was told.
class Journal : public Component {
 public:
  std::vector<std::string> notes;
  std::vector<int> levels;
  void Note(std::string note) { notes.push_back(std::move(note)); }
  void TakeLevel(int level) { levels.push_back(level); }
};

/// A runtime on a 200×100 screen with scripted input, one overlay canvas whose units are
/// pixels (reference resolution = screen), an event system and a journal for bindings.
class UiTest : public ::testing::Test {
 protected:
  UiTest();
  ~UiTest() override;

  void Frame() { runtime.Frame(1.0 / 60); }
  GameObject& MakeObject(const std::string& name, GameObject* parent = nullptr);
  /// A button with an image, its rectangle `size` centred at `centre` (canvas pixels from the
  /// bottom-left), whose press, release and click note "<name>.press" and so on.
  Button& MakeButton(const std::string& name, Vec2 centre, Vec2 size = {40, 40}, GameObject* parent = nullptr);
  MethodBinding NoteBinding(const std::string& note) const;
  /// One finger down at `at`, a frame, up at `upAt`, a frame.
  void Tap(Vec2 at, std::int64_t finger = 1);

  Runtime runtime{RuntimeOptions{.assetsDir = CR_SOURCE_DIR "/assets"}};
  ScriptedInput script;
  InputModule input{script};
  Canvas* canvas = nullptr;
  EventSystem* events = nullptr;
  Journal* journal = nullptr;
};

}  // namespace cr::testing
