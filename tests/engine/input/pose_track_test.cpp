/*
 * Checks how a PoseTrack keeps sampled positions and angles as whole numbers, packs them into
 * base64 text and reads them back. TrackPose::From rounds metres and degrees, EncodePoses and
 * DecodePoses then carry the integers without loss, and PoseAt gives metres and degrees for any
 * frame, also between samples.
 */
#include "engine/input/pose_track.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace cr {
namespace {

// The poses form one flat list, sample after sample with an entry for each part: with two parts,
// six poses make three samples.
PoseTrack TrackOf(int parts, const std::vector<TrackPose>& poses, int every = 2) {
  PoseTrack track;
  track.every = every;
  for (int i = 0; i < parts; ++i) track.parts.push_back("part" + std::to_string(i));
  track.poses = poses;
  return track;
}

TEST(PoseTrack, PosesReadBackExactlyAsTheyWereWritten) {
  // The step from kMax to kMin is -4294967295, too large for a signed 32-bit difference, yet such
  // jumps must come back exactly too.
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
  const struct {
    const char* what;
    int parts;
    std::vector<TrackPose> poses;
  } rows[] = {
      {"no samples", 2, {}},
      {"one sample", 1, {{1, -2, 3}}},
      {"steady motion",
       2,
       {{0, 0, 0}, {5, 5, 5}, {10, 1000, -3600}, {20, 1005, -7200}, {30, 1010, -10800}, {40, 1015, -14400}}},
      {"turns past a whole circle", 1, {{0, 0, 3590}, {0, 0, 3610}, {0, 0, 7300}}},
      {"the ends of the range", 1, {{kMax, kMin, kMax}, {kMin, kMax, kMin}, {kMax, kMax, kMax}}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    const PoseTrack track = TrackOf(row.parts, row.poses);
    // The part count is handed in by the caller, who has to know it from elsewhere than the text.
    const auto decoded = PoseTrack::DecodePoses(track.EncodePoses(), track.parts.size());
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(*decoded, row.poses);
  }
}

TEST(PoseTrack, SmoothMotionTakesAboutAByteAValue) {
  PoseTrack track = TrackOf(1, {});
  // A rover at 20 m/s on a gentle curve, sampled 30 times a second for a minute.
  for (int i = 0; i < 1800; ++i) {
    // The angle runs on instead of wrapping: the last sample is at -129528 degrees, or -1295280
    // tenths, well within 32 bits.
    const TrackPose pose = TrackPose::From({i * 0.667f, 2 + 0.5f * std::sin(i * 0.05f)}, -i * 72.0f);
    track.Add({&pose, 1});
  }
  // Base64 spends 4 characters on 3 bytes, so 3/4 of the length is the byte count. The limit is
  // two bytes for each of the 5400 values, 10800 in all.
  EXPECT_LT(track.EncodePoses().size() * 3 / 4, 1800u * 3 * 2);
}

TEST(PoseTrack, TextItDidNotWriteIsRefused) {
  const PoseTrack track = TrackOf(2, {{1, 2, 3}, {4, 5, 6}});
  const std::string good = track.EncodePoses();
  const struct {
    const char* what;
    std::string text;
    std::size_t parts;
  } rows[] = {
      {"not base64", "!!!!", 2},
      {"cut short of a group", good.substr(0, good.size() - 1), 2},
      {"a value cut in the middle", "0A==", 1},  // 0xd0: a byte that says another follows
      {"padding in the middle", "AA==AAAA", 1},
      {"a sample short of its parts", TrackOf(1, {{1, 2, 3}}).EncodePoses(), 2},
      {"no parts", good, 0},
      {"a value of more than five bytes", "/////////w==", 1},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    // Refusal is an empty optional, not an exception.
    EXPECT_FALSE(PoseTrack::DecodePoses(row.text, row.parts).has_value());
  }
}

TEST(PoseTrack, PosesBetweenSamplesLieOnTheLineBetweenThem) {
  // Samples after frames 2 and 4.
  const PoseTrack track = TrackOf(1, {{1000, 0, 0}, {3000, -2000, 900}});
  // Frame 3.5 lies three quarters of the way from 2 to 4: 1000 + 0.75 * 2000 = 2500 mm, or 2.5 m,
  // and 0.75 * 900 tenths is 67.5 degrees.
  const struct {
    double frame;
    Vec2 position;
    float degrees;
  } rows[] = {
      {2, {1, 0}, 0},   {3, {2, -1}, 45}, {4, {3, -2}, 90}, {3.5, {2.5f, -1.5f}, 67.5f},
      {0, {1, 0}, 0},    // before the first sample: held there
      {9, {3, -2}, 90},  // after the last: held there
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.frame);
    const PoseTrack::Pose pose = track.PoseAt(row.frame, 0);
    EXPECT_NEAR(pose.position.x, row.position.x, 1e-5);
    EXPECT_NEAR(pose.position.y, row.position.y, 1e-5);
    EXPECT_NEAR(pose.degrees, row.degrees, 1e-4);
  }
}

TEST(PoseTrack, PosesAreRoundedToMillimetresAndTenthsOfADegree) {
  const TrackPose pose = TrackPose::From({1.23456f, -0.0004f}, -725.04f);
  // Rounded to the nearest, not cut off: 1234.56 becomes 1235, -0.4 becomes 0 and -7250.4 becomes
  // -7250.
  EXPECT_EQ(pose, (TrackPose{1235, 0, -7250}));
  EXPECT_FLOAT_EQ(pose.position().x, 1.235f);
  EXPECT_FLOAT_EQ(pose.degrees(), -725.0f);
}

}  // namespace
}  // namespace cr
