#pragma once
#include <any>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace cr {

/// A clip file that cannot be read; the message names the file and the entry.
class AnimationClipError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// One key of a curve: the value a property has at a time (seconds from the clip's start).
struct AnimationKey {
  float time = 0;
  float value = 0;
};

/// The keys of one property of the animated object or of an object below it.
struct AnimationCurve {
  /// "/"-separated names from the animated object to the target; empty for the object itself.
  std::string path;
  /// "localPosition.x|y|z", "localEulerAngles.x|y|z" (degrees), "localScale.x|y|z", "active", or a
  /// registered component field: "Type.field" for bool, int and float fields, "Type.field.r|g|b|a"
  /// for colours, "Type.field.x|y|z" for vectors.
  std::string property;
  /// Ascending times.
  std::vector<AnimationKey> keys;

  /// The value at `time`: linear between keys, or the last key at or before `time` when `stepped`
  /// (booleans, integers); the first or last key's value outside the keys.
  float Evaluate(float time, bool stepped) const;
};

/// A method called by name on the animated object's components when playback passes `time`.
struct AnimationEvent {
  float time = 0;
  std::string method;
  /// Bool, int, float or string; empty for methods without an argument.
  std::any argument;
};

/// Keyframed properties and events, played by Animation and by Animator states.
///
/// File assets/anim/<name>.json: {"length": seconds (default: the last key or event), "loop": false,
/// "curves": [{"path": "Child/Grandchild", "property": "localPosition.x", "keys": [[time, value], ...]}],
/// "events": [{"time": 0.5, "method": "PlaySFX", "argument": 2}]}. Boolean values may be written
/// true/false.
class AnimationClip {
 public:
  /// The clip assets/anim/<name>.json of the current runtime's assets folder, shared and kept as
  /// AssetCache keeps assets. Null, with the reason in the debug log, when it is missing or malformed.
  static std::shared_ptr<const AnimationClip> Load(std::string_view name);
  /// Reads a clip from JSON text; `label` names it in errors. Throws AnimationClipError.
  static std::shared_ptr<AnimationClip> Parse(std::string_view json, std::string_view label);

  std::string name;
  /// Seconds; 0 is a single pose.
  float length = 0;
  bool loop = false;
  std::vector<AnimationCurve> curves;
  /// Sorted by time.
  std::vector<AnimationEvent> events;
};

}  // namespace cr
