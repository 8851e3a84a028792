#include "game/vehicle/rover_pose_recorder.h"

#include "engine/core/transform.h"
#include "engine/core/type_registry.h"
#include "engine/math/angles.h"
#include "engine/math/quaternions.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/render/screen.h"
#include "game/level/game_manager.h"
#include "game/vehicle/vehicle_physics.h"

namespace cr {

const char* RoverPoseRecorder::PartName(int part) {
  static const char* const kNames[kPartCount] = {"body", "frontWheel", "rearWheel", "hero"};
  return part >= 0 && part < kPartCount ? kNames[part] : "";
}

void RoverPoseRecorder::OnStart() {
  track = PoseTrack();
  track.every = every < 1 ? 1 : every;
  for (int part = 0; part < kPartCount; ++part) track.parts.emplace_back(PartName(part));
  frame = 0;
  clockStartFrame = 0;
  screenWidth = Screen::width();
  screenHeight = Screen::height();
  screenChanged = false;
  heroDegrees_ = hero ? ZAngleDegrees(hero->rotation()) : 0;
}

void RoverPoseRecorder::OnUpdate() {
  ++frame;
  if (Screen::width() != screenWidth || Screen::height() != screenHeight) screenChanged = true;
  const GameManager* manager = vehicle ? vehicle->gameManager.Get() : nullptr;
  // Counted back from the clock, so it holds whichever of the two updates runs first.
  if (clockStartFrame == 0 && manager && manager->totalSteps > 0) clockStartFrame = frame - manager->totalSteps + 1;
  if (frame % track.every != 0 || !body || !frontWheel || !rearWheel || !hero) return;
  heroDegrees_ += DeltaAngle(heroDegrees_, ZAngleDegrees(hero->rotation()));
  const Vec3 heroAt = hero->position();
  track.Add({TrackPose::From(body->position(), body->rotation()),
             TrackPose::From(frontWheel->position(), frontWheel->rotation()),
             TrackPose::From(rearWheel->position(), rearWheel->rotation()),
             TrackPose::From({heroAt.x, heroAt.y}, heroDegrees_)});
}

void RoverPoseRecorder::Bind(TypeBuilder<RoverPoseRecorder>& type) {
  CR_FIELDS(type, vehicle, body, frontWheel, rearWheel, hero, every);
}

}  // namespace cr
