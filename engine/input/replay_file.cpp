#include "engine/input/replay_file.h"

#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/core/log.h"

namespace cr {
namespace {

using Json = nlohmann::json;

template <class T>
Json Codes(const std::vector<T>& values) {
  Json list = Json::array();
  for (T v : values) list.push_back(static_cast<int>(v));
  return list;
}

template <class T>
std::vector<T> ReadCodes(const Json& frame, const char* key) {
  std::vector<T> values;
  if (!frame.contains(key)) return values;
  for (const Json& v : frame.at(key)) values.push_back(static_cast<T>(v.get<int>()));
  return values;
}

template <class T>
void PutButtons(Json& out, const ButtonStates<T>& states, const char* held, const char* down, const char* up) {
  if (!states.held.empty()) out[held] = Codes(states.held);
  if (!states.pressed.empty()) out[down] = Codes(states.pressed);
  if (!states.released.empty()) out[up] = Codes(states.released);
}

template <class T>
ButtonStates<T> GetButtons(const Json& in, const char* held, const char* down, const char* up) {
  return {ReadCodes<T>(in, held), ReadCodes<T>(in, down), ReadCodes<T>(in, up)};
}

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

InputFrame Decode(const Json& in) {
  InputFrame f;
  f.keys = GetButtons<KeyCode>(in, "keys", "keysDown", "keysUp");
  f.mouseButtons = GetButtons<int>(in, "mouseButtons", "mouseDown", "mouseUp");
  f.gamepadButtons = GetButtons<GamepadButton>(in, "pad", "padDown", "padUp");
  if (in.contains("touches")) {
    for (const Json& t : in.at("touches")) {
      f.touches.push_back({t.at(0).get<int>(),
                           {t.at(1).get<float>(), t.at(2).get<float>()},
                           {t.at(3).get<float>(), t.at(4).get<float>()},
                           static_cast<TouchPhase>(t.at(5).get<int>())});
    }
  }
  if (in.contains("mouse")) f.mousePosition = {in.at("mouse").at(0).get<float>(), in.at("mouse").at(1).get<float>()};
  if (in.contains("axes"))
    for (std::size_t i = 0; i < f.gamepadAxes.size(); ++i) f.gamepadAxes[i] = in.at("axes").at(i).get<float>();
  f.focusChange = static_cast<FocusChange>(in.value("focus", 0));
  f.quitRequested = in.value("quit", false);
  f.touchSupported = in.value("touchScreen", false);
  f.multiTouchEnabled = in.value("multiTouch", false);
  return f;
}

std::string Hex(std::uint32_t value) {
  char text[9];
  std::snprintf(text, sizeof text, "%08x", value);
  return text;
}

}  // namespace

bool ReplayFile::Save(const std::filesystem::path& path) const {
  Json runs = Json::array();
  for (std::size_t i = 0; i < frames.size();) {
    std::size_t j = i + 1;
    while (j < frames.size() && frames[j] == frames[i]) ++j;
    runs.push_back({static_cast<int>(j - i), Encode(frames[i])});
    i = j;
  }
  Json sums = Json::array();
  for (std::uint32_t c : checksums) sums.push_back(Hex(c));
  const Json document = {{"format", "cookie-rover-replay"},
                         {"version", kVersion},
                         {"scene", scene},
                         {"seed", seed},
                         {"frameCount", frames.size()},
                         {"checksumEvery", checksumEvery},
                         {"frames", runs},
                         {"checksums", sums}};
  std::ofstream out(path);
  out << document.dump() << '\n';
  if (!out) {
    Log::Error("cannot write replay " + path.string());
    return false;
  }
  return true;
}

ReplayFile ReplayFile::Load(const std::filesystem::path& path) {
  std::ifstream in(path);
  if (!in) throw std::runtime_error(path.string() + ": cannot be read");
  ReplayFile replay;
  try {
    const Json document = Json::parse(in);
    if (document.value("format", "") != "cookie-rover-replay") throw std::runtime_error("not a replay file");
    const int version = document.value("version", 0);
    if (version != kVersion)
      throw std::runtime_error("replay version " + std::to_string(version) + " is not supported");
    replay.scene = document.at("scene").get<std::string>();
    replay.seed = document.value("seed", std::uint64_t{0});
    replay.checksumEvery = document.value("checksumEvery", 60);
    for (const Json& run : document.at("frames")) {
      const InputFrame frame = Decode(run.at(1));
      replay.frames.insert(replay.frames.end(), static_cast<std::size_t>(run.at(0).get<int>()), frame);
    }
    if (replay.frames.size() != document.at("frameCount").get<std::size_t>())
      throw std::runtime_error("frame count does not match");
    for (const Json& c : document.at("checksums"))
      replay.checksums.push_back(static_cast<std::uint32_t>(std::stoul(c.get<std::string>(), nullptr, 16)));
  } catch (const std::exception& e) {
    throw std::runtime_error(path.string() + ": " + e.what());
  }
  return replay;
}

}  // namespace cr
