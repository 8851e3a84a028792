/*
 * Spawns nine mechanism templates in one scene, runs them together for a second and turns every
 * captured log line into a test failure.
 */
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "interactables_fixture.h"

namespace cr::testing {
namespace {

using MechanismTemplatesTest = InteractablesTest;

TEST_F(MechanismTemplatesTest, EachSpawnsAndRunsWithoutComplaint) {
  const char* names[] = {"Button",      "Lever",          "Platform",        "PlatformVertical",  "Lift",
                         "PivotBridge", "TractingBridge", "TriggeredBridge", "CollapsingPlatform"};
  // Made before the first spawn, so that messages logged while spawning count as well as those
  // from running.
  LogCapture log;
  float x = 0;
  for (const char* name : names) {
    SCOPED_TRACE(name);
    EXPECT_NE(runtime->Spawn(std::string("Mechanisms/") + name, {x, 0, 0}), nullptr);
    x += 20;
  }
  RunSeconds(1);
  for (const LogCapture::Line& line : log.Lines()) ADD_FAILURE() << line.text;
}

}  // namespace
}  // namespace cr::testing
