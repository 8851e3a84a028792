/*
 * Turns a recorded run into one JSON document and back. ToText folds equal neighbouring frames
 * into pairs of a repeat count and a frame, and Save writes that text to disk. Load reads a file
 * and hands its text to FromText, which rebuilds the frames through Decode, then the checksums,
 * then the optional extras through ReadProof; that order matters, as the later parts are checked
 * against the number of frames. The small readers throw on a bad value, and FromText catches what
 * they throw and puts its label in front.
 */
#include "engine/input/replay_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/core/log.h"
#include "engine/core/regular_file.h"

namespace cr {
namespace {

using Json = nlohmann::json;

// Also the upper bound for a run's repeat count, for checksumEvery and for the poses' every, so
// each of them fits an int after the check.
constexpr long long kMaxFrames = 60LL * 60 * 60;  // an hour at 60 frames a second
constexpr int kMaxTouches = 16;
// An hour of recorded play takes far less in this format.
constexpr std::size_t kMaxFileBytes = 64 << 20;

template <class T>
Json Codes(const std::vector<T>& values) {
  Json list = Json::array();
  for (T v : values) list.push_back(static_cast<int>(v));
  return list;
}

template <class T>
void PutButtons(Json& out, const ButtonStates<T>& states, const char* held, const char* down, const char* up) {
  // An empty list is left out of the object; ReadCodes gives an empty list back for a missing key,
  // so the two agree.
  if (!states.held.empty()) out[held] = Codes(states.held);
  if (!states.pressed.empty()) out[down] = Codes(states.pressed);
  if (!states.released.empty()) out[up] = Codes(states.released);
}

// Members that are empty, zero or false are not written, and Decode accepts a missing key for each
// of them. A new member needs the same key in both functions.
Json Encode(const InputFrame& f) {
  Json out = Json::object();
  PutButtons(out, f.keys, "keys", "keysDown", "keysUp");
  PutButtons(out, f.mouseButtons, "mouseButtons", "mouseDown", "mouseUp");
  PutButtons(out, f.gamepadButtons, "pad", "padDown", "padUp");
  if (!f.touches.empty()) {
    Json touches = Json::array();
    for (const Touch& t : f.touches)
      touches.push_back(
          {t.fingerId, t.position.x, t.position.y, t.deltaPosition.x, t.deltaPosition.y, static_cast<int>(t.phase)});
    out["touches"] = touches;
  }
  if (f.mousePosition != Vec2(0, 0)) out["mouse"] = {f.mousePosition.x, f.mousePosition.y};
  if (std::any_of(f.gamepadAxes.begin(), f.gamepadAxes.end(), [](float a) { return a != 0; }))
    out["axes"] = f.gamepadAxes;
  if (f.focusChange != FocusChange::None) out["focus"] = static_cast<int>(f.focusChange);
  if (f.quitRequested) out["quit"] = true;
  if (f.touchSupported) out["touchScreen"] = true;
  if (f.multiTouchEnabled) out["multiTouch"] = true;
  return out;
}

// A file reader checks every value before it converts it: a replay may come from anywhere.
long long Integer(const Json& v, long long low, long long high, const char* what) {
  // Parsed whole numbers from 0 up are held as unsigned, so those are compared as unsigned first:
  // 18446744073709551615 read as a long long would become -1 and pass the upper bound. A number
  // written with a fraction, such as 1.0, is refused.
  if (!v.is_number_integer() || (v.is_number_unsigned() && v.get<std::uint64_t>() > std::uint64_t(high)) ||
      v.get<long long>() < low || v.get<long long>() > high)
    throw std::runtime_error(std::string(what) + " must be a whole number from " + std::to_string(low) + " to " +
                             std::to_string(high) + ", got " + Excerpt(v.dump()));
  return v.get<long long>();
}

float Float(const Json& v, const char* what) {
  const double d = v.is_number() ? v.get<double>() : std::numeric_limits<double>::quiet_NaN();
  // The test is written so that NaN fails it too, which is what a value that is not a number
  // becomes above. It has to come before the cast, because converting a double beyond float's
  // range, such as 1e300, is undefined.
  if (!(std::abs(d) <= std::numeric_limits<float>::max()))
    throw std::runtime_error(std::string(what) + " is not a number in range");
  return static_cast<float>(d);
}

const Json& List(const Json& v, std::size_t minSize, std::size_t maxSize, const char* what) {
  if (!v.is_array() || v.size() < minSize || v.size() > maxSize)
    throw std::runtime_error(std::string(what) + " is not a list of the right length");
  return v;
}

template <class T>
std::vector<T> ReadCodes(const Json& frame, const char* key, int high) {
  std::vector<T> values;
  if (!frame.contains(key)) return values;
  // A strictly rising list of codes from 0 to high has at most high + 1 entries: for the mouse,
  // with high 2, that is three. A longer list is refused before the loop, and a repeated code
  // fails the order test.
  for (const Json& v : List(frame.at(key), 0, static_cast<std::size_t>(high) + 1, key)) {
    const T code = static_cast<T>(Integer(v, 0, high, key));
    // Lookups binary-search these lists.
    if (!values.empty() && !(values.back() < code)) throw std::runtime_error(std::string(key) + " is not sorted");
    values.push_back(code);
  }
  return values;
}

template <class T>
ButtonStates<T> GetButtons(const Json& in, const char* held, const char* down, const char* up, int high) {
  return {ReadCodes<T>(in, held, high), ReadCodes<T>(in, down, high), ReadCodes<T>(in, up, high)};
}

InputFrame Decode(const Json& in) {
  if (!in.is_object()) throw std::runtime_error("a frame is not an object");
  InputFrame f;
  f.keys = GetButtons<KeyCode>(in, "keys", "keysDown", "keysUp", static_cast<int>(kLastKeyCode));
  f.mouseButtons = GetButtons<int>(in, "mouseButtons", "mouseDown", "mouseUp", 2);
  f.gamepadButtons =
      GetButtons<GamepadButton>(in, "pad", "padDown", "padUp", static_cast<int>(GamepadButton::DPadRight));
  if (in.contains("touches")) {
    for (const Json& t : List(in.at("touches"), 0, kMaxTouches, "touches")) {
      // The length is checked first, since the indexing below relies on six numbers in the order
      // Encode writes them: finger, x, y, dx, dy, phase.
      List(t, 6, 6, "a touch");
      f.touches.push_back(
          {static_cast<int>(Integer(t[0], Touch::kMouseFingerId, kMaxTouches, "a finger")),
           {Float(t[1], "a touch"), Float(t[2], "a touch")},
           {Float(t[3], "a touch"), Float(t[4], "a touch")},
           static_cast<TouchPhase>(Integer(t[5], 0, static_cast<int>(TouchPhase::Canceled), "a touch phase"))});
    }
  }
  if (in.contains("mouse")) {
    const Json& mouse = List(in.at("mouse"), 2, 2, "mouse");
    f.mousePosition = {Float(mouse[0], "mouse"), Float(mouse[1], "mouse")};
  }
  if (in.contains("axes")) {
    const Json& axes = List(in.at("axes"), f.gamepadAxes.size(), f.gamepadAxes.size(), "axes");
    for (std::size_t i = 0; i < f.gamepadAxes.size(); ++i) f.gamepadAxes[i] = Float(axes[i], "axes");
  }
  if (in.contains("focus"))
    f.focusChange = static_cast<FocusChange>(Integer(in.at("focus"), 0, static_cast<int>(FocusChange::Lost), "focus"));
  f.quitRequested = in.value("quit", false);
  f.touchSupported = in.value("touchScreen", false);
  f.multiTouchEnabled = in.value("multiTouch", false);
  return f;
}

// Looks at the float members that Encode writes; a float member added there belongs here as well.
bool IsFinite(const InputFrame& f) {
  auto finite = [](Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); };
  return finite(f.mousePosition) &&
         std::all_of(f.gamepadAxes.begin(), f.gamepadAxes.end(), [](float a) { return std::isfinite(a); }) &&
         std::all_of(f.touches.begin(), f.touches.end(),
                     [&](const Touch& t) { return finite(t.position) && finite(t.deltaPosition); });
}

std::uint32_t ReadChecksum(const Json& c) {
  const std::string text = c.is_string() ? c.get<std::string>() : std::string();
  std::uint32_t value = 0;
  // from_chars takes no 0x prefix and no sign here and stops at the first character that is not a
  // hex digit, so it must have reached the end of the text. With exactly eight digits the value
  // cannot overflow 32 bits.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
  if (text.size() != 8 || error != std::errc() || end != text.data() + text.size())
    throw std::runtime_error("a checksum is not 8 hex digits: " + Excerpt(c.dump()));
  return value;
}

std::string Hex(std::uint32_t value) {
  // Eight digits and the closing zero. Padding keeps the length ReadChecksum insists on: 255
  // becomes 000000ff.
  char text[9];
  std::snprintf(text, sizeof text, "%08x", value);
  return text;
}

Json EncodeResult(const std::map<std::string, std::string>& result) {
  Json out = Json::object();
  for (const auto& [name, value] : result) {
    long long number = 0;
    // Only a text that the number gives back character for character is written as a number, since
    // ReadProof turns it into text again with to_string. 42 and -3 pass; 007 parses as 7 and stays
    // text, as do 1.5 and a number too large for a long long.
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
    const bool whole =
        !value.empty() && error == std::errc() && end == value.data() + value.size() && std::to_string(number) == value;
    if (whole) {
      out[name] = number;
    } else {
      out[name] = value;
    }
  }
  return out;
}

constexpr std::size_t kMaxNameLength = 64;
constexpr std::size_t kMaxResults = 32;
constexpr std::size_t kMaxParts = 16;

std::string Name(const Json& v, const char* what) {
  if (!v.is_string() || v.get<std::string>().empty() || v.get<std::string>().size() > kMaxNameLength)
    throw std::runtime_error(std::string(what) + " is not a short text");
  return v.get<std::string>();
}

// What a run kept as proof carries beyond its input; each member optional.
void ReadProof(const Json& document, ReplayFile& replay) {
  // The contains checks must come first: operator[] on a const document needs the key to exist.
  if (document.contains("physics")) {
    const Json& physics = document["physics"];
    if (!physics.is_string() || physics.get<std::string>().size() > 256)
      throw std::runtime_error("physics is not a short text");
    replay.physics = physics.get<std::string>();
  }
  if (document.contains("screen")) {
    const Json& screen = List(document["screen"], 2, 2, "screen");
    replay.screenWidth = static_cast<int>(Integer(screen[0], 1, 16384, "a screen size"));
    replay.screenHeight = static_cast<int>(Integer(screen[1], 1, 16384, "a screen size"));
  }
  if (document.contains("result")) {
    const Json& result = document["result"];
    if (!result.is_object() || result.size() > kMaxResults) throw std::runtime_error("result is not a small object");
    for (const auto& [name, value] : result.items()) {
      if (name.empty() || name.size() > kMaxNameLength) throw std::runtime_error("a result has no short name");
      replay.result[name] = value.is_number_integer()
                                ? std::to_string(Integer(value, std::numeric_limits<long long>::min(),
                                                         std::numeric_limits<long long>::max(), "a result"))
                                : Name(value, "a result");
    }
  }
  if (document.contains("poses")) {
    const Json& poses = document["poses"];
    if (!poses.is_object()) throw std::runtime_error("poses is not an object");
    // At least 1, because the sample check at the end divides by it. The default of 2 is the one
    // PoseTrack has.
    replay.poses.every = static_cast<int>(Integer(poses.value("every", Json(2)), 1, kMaxFrames, "poses' every"));
    for (const Json& part : List(poses.at("parts"), 1, kMaxParts, "poses' parts"))
      replay.poses.parts.push_back(Name(part, "a part"));
    const Json& data = poses.at("data");
    auto decoded =
        data.is_string() ? PoseTrack::DecodePoses(data.get<std::string>(), replay.poses.parts.size()) : std::nullopt;
    if (!decoded) throw std::runtime_error("poses' data is not a pose track");
    // Moved in before sampleCount is called on the replay's own track. With every at 2, 601 frames
    // allow up to 300 samples; fewer are accepted.
    replay.poses.poses = std::move(*decoded);
    // A sample for every `every` frames of the run at most.
    if (replay.poses.sampleCount() > static_cast<int>(replay.frames.size()) / replay.poses.every)
      throw std::runtime_error("poses run beyond the frames");
  }
}

}  // namespace

std::string ReplayFile::ToText() const {
  // JSON has no infinities: such a number would be written as null and the file never load again.
  if (!std::all_of(frames.begin(), frames.end(), IsFinite)) return {};
  Json runs = Json::array();
  // Frames A A A B become [3, A] and [1, B]. j starts one past i, so a run is never shorter than
  // one frame, which FromText requires.
  for (std::size_t i = 0; i < frames.size();) {
    std::size_t j = i + 1;
    while (j < frames.size() && frames[j] == frames[i]) ++j;
    runs.push_back({static_cast<int>(j - i), Encode(frames[i])});
    i = j;
  }
  Json sums = Json::array();
  for (std::uint32_t c : checksums) sums.push_back(Hex(c));
  Json document = {{"format", "cookie-rover-replay"},
                   {"version", kVersion},
                   {"scene", scene},
                   {"seed", seed},
                   {"frameCount", frames.size()},
                   {"checksumEvery", checksumEvery},
                   {"frames", runs},
                   {"checksums", sums}};
  if (!physics.empty()) document["physics"] = physics;
  if (screenWidth > 0 && screenHeight > 0) document["screen"] = {screenWidth, screenHeight};
  if (!result.empty()) document["result"] = EncodeResult(result);
  // ReadProof refuses a track with no parts, so one without them is left out altogether.
  if (!poses.parts.empty())
    document["poses"] = {{"every", poses.every}, {"parts", poses.parts}, {"data", poses.EncodePoses()}};
  return document.dump() + '\n';
}

bool ReplayFile::Save(const std::filesystem::path& path) const {
  // The text is made before the file is opened with O_TRUNC: a run with a number JSON cannot carry
  // leaves an existing file as it was.
  const std::string text = ToText();
  std::string why = "a frame holds a number out of range";
  const int fd = text.empty() ? -1 : OpenRegularFile(path, O_WRONLY | O_CREAT | O_TRUNC, why);
  const bool written = fd >= 0 && WriteAll(fd, text);
  if (fd >= 0) close(fd);
  if (!written) Log::Error("cannot write replay " + path.string() + " (" + why + ")");
  return written;
}

ReplayFile ReplayFile::Load(const std::filesystem::path& path) {
  std::string why;
  const std::optional<FileHead> text = ReadRegularFile(path, kMaxFileBytes, why);
  if (!text) throw std::runtime_error(path.string() + ": cannot be read (" + why + ")");
  if (text->truncated) throw std::runtime_error(path.string() + ": larger than a replay can be");
  return FromText(text->text, path.string());
}

ReplayFile ReplayFile::FromText(std::string_view text, const std::string& label) {
  if (text.size() > kMaxFileBytes) throw std::runtime_error(label + ": larger than a replay can be");
  ReplayFile replay;
  try {
    const Json document = Json::parse(text);
    if (document.value("format", "") != "cookie-rover-replay") throw std::runtime_error("not a replay file");
    // A missing version counts as 0 and is refused below, since kVersion is 1.
    const auto version =
        document.contains("version") ? Integer(document["version"], 0, std::numeric_limits<int>::max(), "version") : 0;
    if (version != kVersion)
      throw std::runtime_error("replay version " + std::to_string(version) + " is not supported");
    replay.scene = document.at("scene").get<std::string>();
    if (document.contains("seed"))
      replay.seed =
          static_cast<std::uint64_t>(Integer(document["seed"], 0, std::numeric_limits<long long>::max(), "seed"));
    replay.checksumEvery =
        static_cast<int>(Integer(document.value("checksumEvery", Json(60)), 1, kMaxFrames, "checksumEvery"));
    const auto frameCount = static_cast<std::size_t>(Integer(document.at("frameCount"), 0, kMaxFrames, "frameCount"));
    // Every run holds at least one frame, so there cannot be more runs than frames.
    for (const Json& run : List(document.at("frames"), 0, frameCount, "frames")) {
      List(run, 2, 2, "a run of frames");
      const auto repeat = static_cast<std::size_t>(Integer(run[0], 1, kMaxFrames, "a run's length"));
      // Checked before the insert, so the frames never exceed frameCount and the subtraction
      // cannot wrap. With frameCount 10 and 8 frames read, a run of 3 is refused.
      if (repeat > frameCount - replay.frames.size()) throw std::runtime_error("frame count does not match");
      replay.frames.insert(replay.frames.end(), repeat, Decode(run[1]));
    }
    if (replay.frames.size() != frameCount) throw std::runtime_error("frame count does not match");
    // With checksumEvery 60, 150 frames need exactly two checksums and 59 need none.
    const Json& sums = List(document.at("checksums"), 0, frameCount, "checksums");
    // One checksum per whole checksumEvery frames: fewer would leave part of the run unchecked.
    if (sums.size() != frameCount / static_cast<std::size_t>(replay.checksumEvery))
      throw std::runtime_error("checksums do not cover the frames");
    for (const Json& c : sums) replay.checksums.push_back(ReadChecksum(c));
    ReadProof(document, replay);
  } catch (const std::exception& e) {
    // Parser and type errors of the JSON library land here too, so callers meet them as the same
    // exception type as the checks above.
    throw std::runtime_error(label + ": " + e.what());
  }
  return replay;
}

}  // namespace cr
