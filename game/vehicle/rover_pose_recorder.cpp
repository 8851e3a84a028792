/*
 * Samples the poses of the rover's body, its two wheels and its hero into a pose track at a fixed
 * frame interval. OnStart resets the track and the counters and looks up the level's game manager;
 * OnUpdate then counts frames, watches the screen size and the level clock, and adds one pose per
 * part on each sampling frame. Part names and poses both follow the order of the Part enum.
 */
#include "game/vehicle/rover_pose_recorder.h"

#include <array>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/type_registry.h"
#include "engine/math/angles.h"
#include "engine/math/quaternions.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/render/screen.h"
#include "game/level/game_manager.h"

namespace cr {
namespace {
constexpr int kReservedSeconds = 180;
}  // namespace

const char* RoverPoseRecorder::PartName(int part) {
  static const char* const kNames[kPartCount] = {"body", "frontWheel", "rearWheel", "hero"};
  return part >= 0 && part < kPartCount ? kNames[part] : "";
}

void RoverPoseRecorder::OnStart() {
  track = PoseTrack();
  // The interval is a divisor in the reservation below and in OnUpdate's sampling test, so
  // anything under 1 becomes 1, a sample every frame.
  track.every = every < 1 ? 1 : every;
  // Room for a few minutes, so that sampling allocates nothing in a level's steady frames.
  track.poses.reserve(static_cast<std::size_t>(kReservedSeconds * 60 / track.every * kPartCount));
  for (int part = 0; part < kPartCount; ++part) track.parts.emplace_back(PartName(part));
  frame = 0;
  clockStartFrame = 0;
  GameObject* level = GameObject::FindWithTag("GameController");
  gameManager = level ? level->GetComponent<GameManager>() : nullptr;
  screenWidth = Screen::width();
  screenHeight = Screen::height();
  screenChanged = false;
  heroDegrees_ = hero ? ZAngleDegrees(hero->rotation()) : 0;
}

void RoverPoseRecorder::OnUpdate() {
  ++frame;
  if (Screen::width() != screenWidth || Screen::height() != screenHeight) screenChanged = true;
  // Counted back from the clock, so it holds whichever of the two updates runs first.
  if (clockStartFrame == 0 && gameManager && gameManager->totalSteps > 0)
    clockStartFrame = frame - gameManager->totalSteps + 1;
  // With an interval of 2, frames 2, 4 and 6 are sampled. One missing part skips the whole sample,
  // while the frame count above still advances.
  if (frame % track.every != 0 || !body || !frontWheel || !rearWheel || !hero) return;
  // Adding the shortest difference keeps the angle continuous: from 350, a reading of 10 gives 370
  // instead of a jump back.
  heroDegrees_ += DeltaAngle(heroDegrees_, ZAngleDegrees(hero->rotation()));
  const Vec3 heroAt = hero->position();
  const std::array<TrackPose, kPartCount> sample = {TrackPose::From(body->position(), body->rotation()),
                                                    TrackPose::From(frontWheel->position(), frontWheel->rotation()),
                                                    TrackPose::From(rearWheel->position(), rearWheel->rotation()),
                                                    TrackPose::From({heroAt.x, heroAt.y}, heroDegrees_)};
  track.Add(sample);
}

void RoverPoseRecorder::Bind(TypeBuilder<RoverPoseRecorder>& type) {
  CR_FIELDS(type, body, frontWheel, rearWheel, hero, every);
}

}  // namespace cr
