/*
 * Turns clip files into checked keyframe data and samples the curves. Load checks the name, builds
 * the path and asks the shared cache, which is given Read to fetch the file; Read passes the text
 * to Parse, and Parse hands each entry to ReadCurve or ReadEvent. The helpers throw on the first
 * bad entry with its place in the file, and Read turns that into a log line and a null result.
 * Evaluate relies on what parsing has established: key times that never go backwards.
 */
#include "engine/anim/animation_clip.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/asset_cache.h"
#include "engine/core/asset_path.h"
#include "engine/core/json_error.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"

namespace cr {
namespace {
using Json = nlohmann::json;

[[noreturn]] void Fail(std::string_view label, const std::string& where, const std::string& what) {
  throw AnimationClipError(std::string(label) + ": " + where + ": " + what);
}

// Rejects misspelled keys, which would otherwise be ignored without a word. "comment" is let
// through in every object checked here, as JSON has no comments of its own.
void OnlyKeys(const Json& object, std::initializer_list<std::string_view> allowed, std::string_view label,
              const std::string& where) {
  for (auto& [key, value] : object.items())
    if (key != "comment" && std::find(allowed.begin(), allowed.end(), key) == allowed.end())
      Fail(label, where, "unknown key '" + key + "'");
}

float Number(const Json& value, std::string_view label, const std::string& where) {
  // Lets a curve for an on/off property write true and false, stored as 1 and 0.
  if (value.is_boolean()) return value.get<bool>() ? 1.0f : 0.0f;
  if (!value.is_number()) Fail(label, where, "expected a number, got " + Excerpt(value.dump()));
  return value.get<float>();
}

AnimationCurve ReadCurve(const Json& entry, std::string_view label, const std::string& where) {
  if (!entry.is_object()) Fail(label, where, "a curve is an object");
  OnlyKeys(entry, {"path", "property", "keys"}, label, where);
  AnimationCurve curve;
  if (entry.contains("path")) {
    if (!entry["path"].is_string()) Fail(label, where, "'path' must be a string");
    curve.path = entry["path"].get<std::string>();
  }
  if (!entry.contains("property") || !entry["property"].is_string()) Fail(label, where, "a curve needs a \"property\"");
  curve.property = entry["property"].get<std::string>();
  // Checks the form only: apart from "active", a property needs a dot. Whether the type and field
  // exist is not looked up here.
  if (curve.property.find('.') == std::string::npos && curve.property != "active")
    Fail(label, where, "unknown property '" + curve.property + "'");
  if (!entry.contains("keys") || !entry["keys"].is_array() || entry["keys"].empty())
    Fail(label, where, "a curve needs a non-empty list of [time, value] \"keys\"");
  for (const Json& key : entry["keys"]) {
    if (!key.is_array() || key.size() != 2) Fail(label, where, "a key is [time, value], got " + Excerpt(key.dump()));
    if (!key[0].is_number()) Fail(label, where, "a key's time must be a number, got " + Excerpt(key[0].dump()));
    const AnimationKey k{key[0].get<float>(), Number(key[1], label, where)};
    // Equal times are allowed and make a jump: with keys [1, 0] and [1, 5], Evaluate gives 5 from
    // time 1 on.
    if (k.time < 0 || (!curve.keys.empty() && k.time < curve.keys.back().time))
      Fail(label, where, "key times must be ascending from 0");
    curve.keys.push_back(k);
  }
  return curve;
}

AnimationEvent ReadEvent(const Json& entry, std::string_view label, const std::string& where) {
  if (!entry.is_object()) Fail(label, where, "an event is an object");
  OnlyKeys(entry, {"time", "method", "argument"}, label, where);
  AnimationEvent event;
  if (!entry.contains("time")) Fail(label, where, "an event needs a \"time\"");
  event.time = Number(entry["time"], label, where);
  if (event.time < 0) Fail(label, where, "an event's time must not be negative");
  if (!entry.contains("method") || !entry["method"].is_string()) Fail(label, where, "an event needs a \"method\"");
  event.method = entry["method"].get<std::string>();
  if (entry.contains("argument")) {
    const Json& a = entry["argument"];
    if (a.is_boolean()) {
      // Integers are tested before numbers in general, since is_number() holds for them too. The
      // std::any keeps the exact type, so 2 is stored as an int and 2.0 as a float.
      event.argument = a.get<bool>();
    } else if (a.is_number_integer()) {
      event.argument = a.get<int>();
    } else if (a.is_number()) {
      event.argument = a.get<float>();
    } else if (a.is_string()) {
      event.argument = a.get<std::string>();
    } else {
      Fail(label, where, "an event's argument must be a boolean, number or string");
    }
  }
  return event;
}
/// The clip in `file`, or null with the reason in the debug log.
std::shared_ptr<const AnimationClip> Read(const std::filesystem::path& file, std::string_view name) {
  std::ifstream in;
  // A refused file is left unopened, so it ends in the same branch as a missing one.
  if (AssetFileRefusal({}, file).empty()) in.open(file, std::ios::binary);
  if (!in.is_open()) {
    Log::Error("animation clip '" + std::string(name) + "' not found (" + file.string() + ")");
    return nullptr;
  }
  std::ostringstream text;
  text << in.rdbuf();
  try {
    return AnimationClip::Parse(text.str(), name);
  } catch (const AnimationClipError& error) {
    Log::Error(std::string("animation clip ") + error.what());
    return nullptr;
  }
}
}  // namespace

float AnimationCurve::Evaluate(float time, bool stepped) const {
  if (keys.empty()) return 0;
  // The first key after `time`; everything before it is at or before `time`.
  auto after =
      std::upper_bound(keys.begin(), keys.end(), time, [](float t, const AnimationKey& key) { return t < key.time; });
  // Also guarantees that the key before `after` exists for the lines below.
  if (after == keys.begin()) return keys.front().value;
  if (after == keys.end()) return keys.back().value;
  const AnimationKey& a = *(after - 1);
  if (stepped) return a.value;
  const AnimationKey& b = *after;
  // Never divides by zero, as b lies strictly after `time` and a does not. With keys [0, 10] and
  // [2, 20], time 0.5 gives f = 0.25 and the value 12.5.
  const float f = (time - a.time) / (b.time - a.time);
  return a.value + (b.value - a.value) * f;
}

std::shared_ptr<AnimationClip> AnimationClip::Parse(std::string_view json, std::string_view label) {
  Json root;
  try {
    root = Json::parse(json);
  } catch (const Json::exception& error) {
    throw AnimationClipError(std::string(label) + ":" + DescribeJsonError(error, json));
  }
  if (!root.is_object()) Fail(label, "file", "a clip is a JSON object");
  OnlyKeys(root, {"length", "loop", "curves", "events"}, label, "clip");
  auto clip = std::make_shared<AnimationClip>();
  clip->name = std::string(label);
  float last = 0;
  if (root.contains("curves")) {
    if (!root["curves"].is_array()) Fail(label, "clip", "'curves' must be a list");
    for (std::size_t i = 0; i < root["curves"].size(); ++i) {
      clip->curves.push_back(ReadCurve(root["curves"][i], label, "curves[" + std::to_string(i) + "]"));
      // ReadCurve refuses an empty key list and keeps times ascending, so back() exists and is the
      // curve's latest key.
      last = std::max(last, clip->curves.back().keys.back().time);
    }
  }
  if (root.contains("events")) {
    if (!root["events"].is_array()) Fail(label, "clip", "'events' must be a list");
    for (std::size_t i = 0; i < root["events"].size(); ++i) {
      clip->events.push_back(ReadEvent(root["events"][i], label, "events[" + std::to_string(i) + "]"));
      last = std::max(last, clip->events.back().time);
    }
    // Stable, so events at the same time keep their order in the file. The length check below
    // relies on the last event being the latest.
    std::stable_sort(clip->events.begin(), clip->events.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
  }
  // Without a "length" the clip ends at its latest key or event: keys up to 1.5 and an event at 2
  // give 2.
  clip->length = last;
  if (root.contains("length")) {
    clip->length = Number(root["length"], label, "length");
    if (clip->length < 0) Fail(label, "length", "must not be negative");
    // Only events are held to the given length; curve keys may lie beyond it.
    if (!clip->events.empty() && clip->events.back().time > clip->length)
      Fail(label, "events", "an event lies after the clip's end");
  }
  if (root.contains("loop")) {
    if (!root["loop"].is_boolean()) Fail(label, "loop", "must be true or false");
    clip->loop = root["loop"].get<bool>();
  }
  return clip;
}

std::shared_ptr<const AnimationClip> AnimationClip::Load(std::string_view name) {
  // With no runtime, the folder is taken relative to the working directory.
  const std::filesystem::path assets = Runtime::HasCurrent() ? Runtime::Current().options().assetsDir : "assets";
  if (!IsSafeAssetName(name)) {
    Log::Error("animation clip '" + std::string(name) + "': not a name inside the assets folder");
    return nullptr;
  }
  const std::filesystem::path file = AssetFile(assets, AssetKind::Clip, name);
  // Keyed by the path, not the bare name, so runtimes with different assets folders get their own
  // clips. The lambda refers to locals of this call and must not be kept after it returns.
  return AssetCache::Shared().Get<const AnimationClip>(nullptr, "clip:" + file.lexically_normal().string(),
                                                       [&] { return Read(file, name); });
}

}  // namespace cr
