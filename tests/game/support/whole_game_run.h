#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/input/key_code.h"
#include "engine/math/types.h"
#include "headless_game.h"

namespace cr::testing {

/// The whole game played headless from a first launch: the start scene, the intro skipped, the
/// map, every level driven by its recorded run (tests/replays/levelN_driver.replay), the results
/// screen's buttons, level "11"'s rocket, the outro, the credits and the map again. After an
/// even-numbered level the player takes the results screen's "next" button, after an odd one it
/// goes home and picks the next level on the map, so both ways into a level are played.
class WholeGameRun {
 public:
  /// The game's services over `dataFolder`, which a first launch finds empty.
  explicit WholeGameRun(const std::filesystem::path& dataFolder);

  /// Plays from `firstScene` until the map shows again after the credits, at most `maxFrames`
  /// frames; whether it got there.
  bool Play(const std::string& firstScene, int maxFrames);

  Runtime& runtime() { return game_.runtime(); }
  /// Scenes loaded in place of the others, in order (the added ones are left out).
  const std::vector<std::string>& scenes() const { return scenes_; }
  /// What the player did, in order: "intro skipped", "level 3 chosen on the map", ...
  const std::vector<std::string>& steps() const { return steps_; }
  /// Frames run; each is 1/60 s of game time.
  long long frames() const { return frame_; }

 private:
  void SceneLoaded(const std::string& name, LoadSceneMode mode);
  /// This frame's input, decided from what is on the screen.
  void Decide();
  void SkipIntro();
  void ChooseOnTheMap();
  void LeaveTheResults(int level);
  void Tap(Vec2 screen, int frames);
  void Press(KeyCode key);
  void Wait(int frames) { busyUntil_ = frame_ + frames; }
  void Step(std::string step);

  HeadlessGame game_;
  std::vector<std::string> scenes_;
  std::vector<std::string> steps_;
  long long frame_ = 0;
  long long busyUntil_ = 0;
  /// Keys and the mouse button to let go at a frame.
  std::vector<std::pair<long long, KeyCode>> keyUps_;
  long long mouseUpAt_ = -1;
  int nextLevel_ = 0;
  /// The level whose results the player has seen, and the one whose results it has answered.
  int resultsSeen_ = -1;
  int answered_ = -1;
  bool creditsLeft_ = false;
  bool finished_ = false;
};

}  // namespace cr::testing
