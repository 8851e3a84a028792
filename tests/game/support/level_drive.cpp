/*
 * Drives one level headless in steps of 1/60 s and reports how it went. After each frame
 * DriveLevel notes newly taken cookies, then the vehicle's furthest x, then looks for a result,
 * and last for a stall. The time limit is the loop's own condition, so it decides only when
 * nothing else ended the drive.
 */
#include "level_drive.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "game/level/collectible.h"
#include "game/common/shared_data.h"
#include "game/vehicle/vehicle_physics.h"
#include "headless_game.h"

namespace cr::testing {
namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr float kProgress = 1.0f;

/// The level's result once it has one ("gameOver", "heroDropped"), else empty.
std::string EndReason() {
  GameObject* holder = GameObject::FindWithTag("SharedData");
  SharedData* data = holder ? holder->GetComponent<SharedData>() : nullptr;
  if (!data) return {};
  const auto found = data->stringData.find("endReason");
  return found == data->stringData.end() ? std::string() : found->second;
}

}  // namespace

bool LevelDrive::took(const std::string& cookie) const {
  return std::find(cookies.begin(), cookies.end(), cookie) != cookies.end();
}

std::string LevelDrive::Describe() const {
  // Indexed by the value of End, so the order must match the enum's.
  static const char* const kEnds[] = {"finished", "lost", "stalled", "ran out of time"};
  std::string names;
  for (const std::string& cookie : cookies) names += (names.empty() ? "" : ", ") + cookie;
  char line[256];
  std::snprintf(line, sizeof line, "%s with %zu cookies (%s) after %.1f s, furthest x %.0f",
                kEnds[static_cast<int>(end)], cookies.size(), names.c_str(), seconds, furthest);
  return line;
}

// Wipes `dataFolder` with all it holds before the game starts, so pass a folder that can be lost.
LevelDrive DriveLevel(int level, InputSource& driver, const std::filesystem::path& dataFolder, DriveLimits limits) {
  std::filesystem::remove_all(dataFolder);
  std::filesystem::create_directories(dataFolder);
  HeadlessGame game(dataFolder, &driver);
  game.runtime().LoadScene(std::to_string(level));
  // This frame runs before the cookies are looked up and is not counted in `seconds`.
  game.Frame();
  std::vector<ObjectRef<Collectible>> cookies;
  for (Collectible* cookie : game.runtime().FindObjectsOfType<Collectible>()) cookies.emplace_back(cookie);
  LevelDrive drive;
  ObjectRef<VehiclePhysics> vehicle;
  double progressAt = 0;
  for (long long frame = 1; drive.seconds < limits.seconds; ++frame) {
    game.Frame();
    drive.seconds = static_cast<double>(frame) * kFrame;
    for (ObjectRef<Collectible>& cookie : cookies) {
      if (!cookie || !cookie->isCollected) continue;
      drive.cookies.push_back(cookie->transform().parent()->gameObject().name);
      // Dropping the reference makes the check above skip this cookie from now on, so each is
      // listed once.
      cookie.Reset();
    }
    if (!vehicle) vehicle = game.runtime().FindObjectOfType<VehiclePhysics>();
    // Only a gain of more than one metre counts. With furthest at 10, an x of 10.8 changes
    // nothing, while 11.2 becomes the new furthest and restarts the stall clock.
    if (vehicle && vehicle->transform().position().x > drive.furthest + kProgress) {
      drive.furthest = vehicle->transform().position().x;
      progressAt = drive.seconds;
    }
    const std::string reason = EndReason();
    if (!reason.empty()) {
      // Any reason other than "gameOver" counts as lost, "heroDropped" among them.
      drive.end = reason == "gameOver" ? LevelDrive::End::Finished : LevelDrive::End::Lost;
      return drive;
    }
    if (limits.stallSeconds > 0 && drive.seconds - progressAt > limits.stallSeconds) {
      drive.end = LevelDrive::End::Stalled;
      return drive;
    }
  }
  drive.end = LevelDrive::End::OutOfTime;
  return drive;
}

}  // namespace cr::testing
