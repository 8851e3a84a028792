#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/input_frame.h"
#include "engine/input/pose_track.h"

namespace cr {

/// A recorded run: the input of every frame and a checksum of the game's state once a second, so
/// that a playback can tell the first second where it went another way.
///
/// File: one JSON document, `{"format": "cookie-rover-replay", "version": 1, "scene": "0",
/// "seed": 0, "frameCount": N, "checksumEvery": 60, "frames": [[repeat, frame], ...],
/// "checksums": ["89abcdef", ...]}`. Runs of identical frames are stored once with their repeat
/// count. A frame is `{"keys": [held], "keysDown": [...], "keysUp": [...], "touches":
/// [[finger, x, y, dx, dy, phase], ...], "mouse": [x, y], "mouseButtons": [held], "mouseDown":
/// [...], "mouseUp": [...], "pad": [held], "padDown": [...], "padUp": [...], "axes": [6 numbers],
/// "focus": 0|1|2, "quit": bool, "touchScreen": bool, "multiTouch": bool}` with empty members left
/// out; keys, buttons and phases are the enums' numbers.
///
/// A run kept as proof of what it did also holds, each optional: `"physics": "<build>"` (the
/// PhysicsBuild that recorded it), `"screen": [width, height]` (the picture its touches were made
/// on), `"result": {"name": value}` (how it ended, in the recorder's words; whole numbers or text)
/// and `"poses": {"every": 2, "parts": ["body", ...], "data": "<PoseTrack::EncodePoses>"}`.
struct ReplayFile {
  static constexpr int kVersion = 1;

  std::string scene;
  std::uint64_t seed = 0;
  int checksumEvery = 60;
  std::vector<InputFrame> frames;
  /// checksums[i] was taken after frame (i + 1) × checksumEvery.
  std::vector<std::uint32_t> checksums;
  /// Empty when not recorded.
  std::string physics;
  /// 0 × 0 when not recorded.
  int screenWidth = 0;
  int screenHeight = 0;
  /// Texts; those of digits alone are written as numbers.
  std::map<std::string, std::string> result;
  /// No parts when not recorded.
  PoseTrack poses;

  /// The file's text; empty when a frame holds a number JSON cannot carry.
  std::string ToText() const;
  /// Writes the file; false (logged) when it cannot.
  bool Save(const std::filesystem::path& path) const;
  /// Reads a file; throws std::runtime_error naming the file and the problem (unknown format or
  /// version, malformed frame).
  static ReplayFile Load(const std::filesystem::path& path);
  /// Reads a file's text; `label` names it in the error.
  static ReplayFile FromText(std::string_view text, const std::string& label);
};

}  // namespace cr
