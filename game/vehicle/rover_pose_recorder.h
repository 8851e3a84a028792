#pragma once
#include "engine/core/component.h"
#include "engine/input/pose_track.h"

namespace cr {

class GameManager;
class Rigidbody2D;

/// Records where the rover's body, its wheels and its hero are, every `every` frames from the
/// level's first frame: the pose track a best run keeps and its ghost follows. On the root of
/// "VehicleHero", which the level spawns in its first frame.
class RoverPoseRecorder : public Component {
 public:
  CR_COMPONENT(RoverPoseRecorder, Component);

  /// The track's parts, in this order.
  enum Part { kBody, kFrontWheel, kRearWheel, kHero, kPartCount };
  static const char* PartName(int part);

  // Scene fields.
  ObjectRef<Rigidbody2D> body;
  ObjectRef<Rigidbody2D> frontWheel;
  ObjectRef<Rigidbody2D> rearWheel;
  ObjectRef<Transform> hero;
  int every = 2;

  // Run-time state.
  /// The level's, whose clock the recorder notes the start of.
  ObjectRef<GameManager> gameManager;
  PoseTrack track;
  /// Frames since the level loaded, this one included.
  int frame = 0;
  /// The frame whose clock tick was the level clock's first; 0 until the clock starts.
  int clockStartFrame = 0;
  /// The picture's size when the level started, and whether it changed since (touches made on
  /// another size would not replay).
  int screenWidth = 0;
  int screenHeight = 0;
  bool screenChanged = false;

  void OnStart() override;
  void OnUpdate() override;

 private:
  /// The hero's angle carried on across turns, as a wheel's is.
  float heroDegrees_ = 0;
};

}  // namespace cr
