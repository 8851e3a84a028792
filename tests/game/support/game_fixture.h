#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/services/http_poll_module.h"

namespace cr::testing {

/// Links each entry of the game's assets folder, but `except`, into `into` (created): an assets
/// folder that a test may add files of its own to, inside it as data-named files must be.
void LinkRealAssets(const std::filesystem::path& into, std::string_view except = {});

/// A runtime over the game's real assets (linked into `folder`/assets) with fresh in-memory preferences, an analytics
/// file in a temporary folder and the HTTP client polled each frame.
class GameTest : public ::testing::Test {
 protected:
  GameTest();
  ~GameTest() override;

  /// Event names written to the analytics file so far, in order.
  std::vector<std::string> Events() const;
  /// Headless frames until `done` holds (true) or `maxFrames` ran (false). `realPause` lets
  /// transfers on loopback finish between frames.
  bool RunUntil(const std::function<bool()>& done, int maxFrames, bool realPause = false);

  std::filesystem::path folder;
  std::unique_ptr<Runtime> runtime;
  HttpPollModule http;
  std::vector<std::string> sceneLog;
};

}  // namespace cr::testing
