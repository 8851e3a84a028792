#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/types.h"

namespace cr {

/// One part's pose in a track: millimetres and tenths of a degree, so that a track reads back from
/// its file exactly as it was recorded. The angle is not wrapped (a wheel's turns add up).
struct TrackPose {
  std::int32_t x = 0;
  std::int32_t y = 0;
  std::int32_t angle = 0;

  /// Rounded to the track's units.
  static TrackPose From(Vec2 position, float degrees);
  Vec2 position() const;
  float degrees() const;

  friend bool operator==(const TrackPose&, const TrackPose&) = default;
};

/// Where a few named parts were along a recorded run, every `every` frames: what a ghost of the
/// run is drawn from, with no physics of its own. Sample i holds each part's pose after frame
/// (i + 1) × every of the run.
struct PoseTrack {
  /// A run of an hour sampled every frame; a file claiming more is refused.
  static constexpr int kMaxSamples = 60 * 60 * 60;

  int every = 2;
  std::vector<std::string> parts;
  /// Sample-major: the poses of sample i are poses[i × parts.size() ...].
  std::vector<TrackPose> poses;

  int sampleCount() const;
  const TrackPose& At(int sample, int part) const;
  /// Appends one sample: a pose per part, in the order of `parts`.
  void Add(std::span<const TrackPose> sample);

  /// Where a part is and how it is turned, in world units and degrees.
  struct Pose {
    Vec2 position;
    float degrees;
  };
  /// Part `part` after frame `frame` of the run (fractions fall between frames): straight between
  /// the samples on either side, held at the first and the last. Needs a sample.
  Pose PoseAt(double frame, int part) const;

  /// The poses as text for a file: each value less what the two before it foretell, as
  /// variable-length integers, in base64 (smooth motion takes about a byte a value).
  std::string EncodePoses() const;
  /// Reads EncodePoses' text for `partCount` parts; nullopt for text it did not write.
  static std::optional<std::vector<TrackPose>> DecodePoses(std::string_view text, std::size_t partCount);
};

}  // namespace cr
