#pragma once
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/object.h"

namespace cr {

class AnimationClip;
class Component;
class GameObject;
struct AnimationCurve;
enum class FieldKind;

/// Plays one AnimationClip on an object: binds the clip's curves to the properties they name (once,
/// at Start), writes their values at the playhead and calls the events the playhead passes. Animation
/// and the Animator's states both play through it.
class ClipPlayer {
 public:
  /// How far one Advance moved the playhead, in seconds of clip time.
  struct Step {
    double from;
    double to;
  };

  /// Plays `clip` from time 0 on `root` (curve paths start there). A null clip only keeps time, for
  /// states without animation. Targets that cannot be found are skipped with one warning each.
  void Start(GameObject& root, std::shared_ptr<const AnimationClip> clip, bool loop);
  void Stop();
  /// Advance, Apply, then FireEvents.
  void Update(const Component& owner, double seconds);
  /// Moves the playhead on by `seconds` (none when negative or stopped).
  Step Advance(double seconds);
  /// Writes the curves' values at the playhead: looping clips wrap, others hold their last pose.
  void Apply() const;
  /// Writes `from`'s values blended towards `to`'s by `weight` (0..1); stepped properties switch at
  /// one half, and a property only one of them animates takes that one's value.
  static void ApplyBlend(const ClipPlayer& from, const ClipPlayer& to, float weight);
  /// Calls by name, on `owner`'s object, every event `step` passed: each once per pass over its time,
  /// so a step over several loops calls it once per loop, and the first step after Start includes the
  /// start itself. Stops early when an event restarts or stops this player or disables `owner`.
  void FireEvents(const Component& owner, Step step);

  bool playing() const { return playing_; }
  const AnimationClip* clip() const { return clip_.get(); }
  bool loop() const { return loop_; }
  /// Seconds since Start; goes on past the end of a non-looping clip.
  double time() const { return time_; }
  /// time / length: 0..1 over one pass, beyond for later loops or past the end. Clip-less and
  /// zero-length clips count as one second long.
  double normalizedTime() const;
  /// A non-looping clip whose end has been reached.
  bool finished() const;

  /// What would not work if `clip` played on `root`: curves whose object, component or field is not
  /// there (each as "path: property: problem"), and events no component of `root` has a method for.
  static std::vector<std::string> Mismatches(const AnimationClip& clip, GameObject& root);

 private:
  enum class Target { Position, Euler, Scale, Active, Field };
  struct Binding {
    const AnimationCurve* curve;
    Target target;
    int axis;
    ObjectRef<GameObject> object;
    ObjectRef<Component> component;
    void* field;
    FieldKind kind;
    bool stepped;

    bool SameTarget(const Binding& other) const;
    float ValueAt(double time) const;
    void Write(float value) const;
  };

  /// How `curve` writes to an object under `root`, or why it cannot.
  static std::variant<Binding, std::string> BindCurve(const AnimationCurve& curve, GameObject& root);
  void Bind(GameObject& root);
  double SampleTime() const;
  double Length() const;

  std::shared_ptr<const AnimationClip> clip_;
  std::vector<Binding> bindings_;
  double time_ = 0;
  bool loop_ = false;
  bool playing_ = false;
  // Events at exactly the start are still due (the first step includes its start).
  bool fresh_ = false;
  unsigned generation_ = 0;
};

}  // namespace cr
