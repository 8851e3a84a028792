#pragma once
#include <vector>

#include "engine/core/component.h"
#include "engine/input/pose_track.h"

namespace cr {

class GameManager;
class RoverPoseRecorder;
class SplitLabel;

/// The ghost of the level's best run: a see-through copy of the rover and its hero that follows
/// the run's pose track (no physics of its own: nothing it does can change the run being played),
/// on the clock of the run being played, with the split against it at a few checkpoints along the
/// way and at the end. On the root of "VehicleHero"; it shows only when the level has a trusted
/// best run and the player has not switched ghosts off.
class GhostRunner : public Component {
 public:
  CR_COMPONENT(GhostRunner, Component);

  // Scene fields.
  /// The live rover's recorder, whose parts the ghost copies and whose clock it follows.
  ObjectRef<RoverPoseRecorder> recorder;
  /// The share of each picture's alpha the ghost keeps.
  float alpha = 0.4f;
  /// The ghost draws this far behind the live rover in the sorting order.
  int sortingOffset = -20;
  /// Checkpoints, as shares of the way from the run's start to its finish.
  std::vector<float> checkpoints{0.25f, 0.5f, 0.75f};

  // Run-time state.
  PoseTrack track;
  /// The best run's time in steps and the frame its clock began.
  int bestSteps = 0;
  int clockStart = 0;
  /// The frame of the best run the ghost shows now (fractions between frames).
  double ghostFrame = 0;
  /// The ghost's parts, in the track's order.
  std::vector<ObjectRef<Transform>> parts;
  /// Where each checkpoint is (x) and the best run's clock there, in steps; the next to reach.
  std::vector<float> checkpointX;
  std::vector<double> checkpointSteps;
  std::size_t nextCheckpoint = 0;
  bool finishShown = false;
  /// The HUD's, found as the race starts.
  ObjectRef<SplitLabel> splitLabel;

  void OnStart() override;
  void OnLateUpdate() override;

  /// Races `track` (a run of `steps` whose clock began at frame `startFrame`); the level's start
  /// does this with its trusted best run.
  void Race(PoseTrack aTrack, int steps, int startFrame);

 private:
  void BuildParts();
  void PlaceParts();
  void FindCheckpoints();
  void ShowSplits(const GameManager& manager);
  /// The frame, between samples, at which the best run's body first reached `x` past `from`.
  double FrameReaching(float x, double from) const;

  double placedFrame_ = -1;
};

}  // namespace cr
