/*
 * Records poses as whole numbers, plays them back between samples, and packs them into text. Poses
 * lie in one flat list, sample after sample, with one pose per part, so the same part one sample
 * earlier is parts.size() entries back. Encoding stores how far each value misses a straight-line
 * prediction, as variable-length bytes in Base64; decoding runs the same prediction over what it
 * has already rebuilt, so the integers return exactly.
 */
#include "engine/input/pose_track.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace cr {
namespace {

// Encoded text holds values in these units without naming them, so changing a scale changes what
// existing tracks mean.
constexpr float kMillimetresPerUnit = 1000.0f;
constexpr float kTenthsPerDegree = 10.0f;
constexpr char kBase64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Halves round away from zero: 0.25 degrees is 2.5 tenths and becomes 3. The work is in double
// because float cannot represent the largest int32 exactly, and the clamp needs that limit.
std::int32_t Rounded(float value, float scale) {
  const double scaled = std::round(static_cast<double>(value) * scale);
  return static_cast<std::int32_t>(std::clamp(scaled, double(std::numeric_limits<std::int32_t>::min()),
                                              double(std::numeric_limits<std::int32_t>::max())));
}

// Each value is stored as its distance from the straight line through the two before it.
std::int64_t Predicted(std::int64_t before, std::int64_t twoBefore) { return 2 * before - twoBefore; }

std::array<std::int32_t, 3> Values(const TrackPose& p) { return {p.x, p.y, p.angle}; }

// Zigzag puts the sign in the lowest bit, so small values of either sign stay short: 0, -1, 1, -2
// become 0, 1, 2, 3. Seven bits go in each byte, lowest first, with the top bit meaning more
// follow: 64 becomes 128, written as 0x80 0x01.
void PutVarint(std::string& bytes, std::int64_t value) {
  auto zigzag = static_cast<std::uint64_t>((value << 1) ^ (value >> 63));
  while (zigzag >= 0x80) {
    bytes += static_cast<char>((zigzag & 0x7f) | 0x80);
    zigzag >>= 7;
  }
  bytes += static_cast<char>(zigzag);
}

std::optional<std::int64_t> GetVarint(const std::string& bytes, std::size_t& at) {
  std::uint64_t zigzag = 0;
  // Residuals of 32-bit values fit in 34 bits: five bytes of seven.
  for (int shift = 0; shift < 35; shift += 7) {
    if (at == bytes.size()) return std::nullopt;
    const auto byte = static_cast<unsigned char>(bytes[at++]);
    zigzag |= std::uint64_t(byte & 0x7f) << shift;
    // Undoes the zigzag: 3 gives 1 ^ -1, which is -2.
    if (!(byte & 0x80)) return static_cast<std::int64_t>(zigzag >> 1) ^ -static_cast<std::int64_t>(zigzag & 1);
  }
  return std::nullopt;
}

std::string ToBase64(const std::string& bytes) {
  std::string text;
  text.reserve((bytes.size() + 2) / 3 * 4);
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    const std::size_t n = std::min<std::size_t>(3, bytes.size() - i);
    std::uint32_t group = 0;
    for (std::size_t k = 0; k < 3; ++k) group = (group << 8) | (k < n ? static_cast<unsigned char>(bytes[i + k]) : 0u);
    // n bytes fill n + 1 letters, and the rest is padding: one byte gives two letters and "==".
    for (std::size_t k = 0; k < 4; ++k) text += k <= n ? kBase64[(group >> (18 - 6 * k)) & 63] : '=';
  }
  return text;
}

std::optional<std::string> FromBase64(std::string_view text) {
  if (text.size() % 4 != 0) return std::nullopt;
  std::string bytes;
  bytes.reserve(text.size() / 4 * 3);
  for (std::size_t i = 0; i < text.size(); i += 4) {
    std::uint32_t group = 0;
    int padding = 0;
    for (std::size_t k = 0; k < 4; ++k) {
      const char c = text[i + k];
      // The search stops at 64 to leave out the array's terminating null.
      const char* found = c == '=' ? nullptr : std::find(kBase64, kBase64 + 64, c);
      // Padding only at the very end, at most two.
      if (c == '=' && i + 4 == text.size() && k >= 2) {
        ++padding;
      } else if (!found || found == kBase64 + 64 || padding > 0) {
        return std::nullopt;
      }
      // Padding shifts in zero bits, so the group is always 24 bits wide when the bytes are taken
      // from it.
      group = (group << 6) | static_cast<std::uint32_t>(found && found != kBase64 + 64 ? found - kBase64 : 0);
    }
    for (int k = 0; k < 3 - padding; ++k) bytes += static_cast<char>((group >> (16 - 8 * k)) & 0xff);
  }
  return bytes;
}

}  // namespace

TrackPose TrackPose::From(Vec2 position, float degrees) {
  return {Rounded(position.x, kMillimetresPerUnit), Rounded(position.y, kMillimetresPerUnit),
          Rounded(degrees, kTenthsPerDegree)};
}

// Multiplied rather than divided: the ghost reads a track every frame.
Vec2 TrackPose::position() const {
  return {static_cast<float>(x) * (1 / kMillimetresPerUnit), static_cast<float>(y) * (1 / kMillimetresPerUnit)};
}

float TrackPose::degrees() const { return static_cast<float>(angle) * (1 / kTenthsPerDegree); }

int PoseTrack::sampleCount() const { return parts.empty() ? 0 : static_cast<int>(poses.size() / parts.size()); }

// `part` must be below parts.size(): only the flat index is checked, so with 3 parts At(0, 3) is
// part 0 of sample 1.
const TrackPose& PoseTrack::At(int sample, int part) const {
  return poses.at(static_cast<std::size_t>(sample) * parts.size() + static_cast<std::size_t>(part));
}

// Must hold one pose per part, in the order of `parts`; a different length would shift every later
// sample.
void PoseTrack::Add(std::span<const TrackPose> sample) { poses.insert(poses.end(), sample.begin(), sample.end()); }

namespace {

/// The samples on either side of `frame` and how far it is from the first to the second.
struct Between {
  int first;
  int second;
  double t;
};

// Sample k belongs to frame (k + 1) * every. With every = 5, frame 12 gives 12 / 5 - 1 = 1.4:
// samples 1 and 2, t = 0.4. Frames outside the track stay on its first or last sample. The track
// must have a sample, since clamp needs its upper bound not below 0.
Between Around(const PoseTrack& track, double frame) {
  const int last = track.sampleCount() - 1;
  const double at = std::clamp(frame / track.every - 1.0, 0.0, static_cast<double>(last));
  const int first = static_cast<int>(std::floor(at));
  return {first, std::min(first + 1, last), at - first};
}

}  // namespace

// Angles blend as plain numbers: halfway from 350 to 370 is 360, but from 350 to 10 it is 180, so
// a turning part's angle has to run on past 360.
PoseTrack::Pose PoseTrack::PoseAt(double frame, int part) const {
  const Between b = Around(*this, frame);
  // Around keeps to the samples there are.
  const std::size_t width = parts.size();
  const TrackPose& from = poses[static_cast<std::size_t>(b.first) * width + static_cast<std::size_t>(part)];
  const TrackPose& to = poses[static_cast<std::size_t>(b.second) * width + static_cast<std::size_t>(part)];
  const auto t = static_cast<float>(b.t);
  return {from.position() + (to.position() - from.position()) * t, from.degrees() + (to.degrees() - from.degrees()) * t};
}

// Samples before the start count as zero. For x = 1000, 1010, 1020, 1035 the residuals are 1000,
// -990, 0, 5: steady motion costs one byte per value.
std::string PoseTrack::EncodePoses() const {
  std::string bytes;
  const std::size_t width = parts.size();
  for (std::size_t i = 0; i < poses.size(); ++i) {
    const auto now = Values(poses[i]);
    const auto before = i >= width ? Values(poses[i - width]) : std::array<std::int32_t, 3>{};
    const auto twoBefore = i >= 2 * width ? Values(poses[i - 2 * width]) : std::array<std::int32_t, 3>{};
    for (std::size_t c = 0; c < 3; ++c) PutVarint(bytes, now[c] - Predicted(before[c], twoBefore[c]));
  }
  return ToBase64(bytes);
}

// The text does not carry the part count, so `partCount` must be the one it was encoded with.
// Empty text gives an empty list, not nullopt.
std::optional<std::vector<TrackPose>> PoseTrack::DecodePoses(std::string_view text, std::size_t partCount) {
  const std::optional<std::string> bytes = FromBase64(text);
  if (!bytes || partCount == 0) return std::nullopt;
  std::vector<TrackPose> decoded;
  std::size_t at = 0;
  while (at < bytes->size()) {
    // Checked before each pose, so overlong text is refused before the list grows past the limit.
    if (decoded.size() >= static_cast<std::size_t>(kMaxSamples) * partCount) return std::nullopt;
    const std::size_t i = decoded.size();
    const auto before = i >= partCount ? Values(decoded[i - partCount]) : std::array<std::int32_t, 3>{};
    const auto twoBefore = i >= 2 * partCount ? Values(decoded[i - 2 * partCount]) : std::array<std::int32_t, 3>{};
    std::array<std::int32_t, 3> now{};
    for (std::size_t c = 0; c < 3; ++c) {
      const std::optional<std::int64_t> residual = GetVarint(*bytes, at);
      if (!residual) return std::nullopt;
      const std::int64_t value = Predicted(before[c], twoBefore[c]) + *residual;
      if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
      now[c] = static_cast<std::int32_t>(value);
    }
    decoded.push_back({now[0], now[1], now[2]});
  }
  // The last sample must be complete, or sampleCount would drop its poses.
  if (decoded.size() % partCount != 0) return std::nullopt;
  return decoded;
}

}  // namespace cr
