#pragma once
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/anim/animator_graph.h"
#include "engine/anim/clip_player.h"
#include "engine/core/component.h"

namespace cr {

class AnimationClip;

/// A state machine of clips: states play AnimationClips, transitions between them test parameters
/// the game sets (SetBool, SetTrigger, ...) and the current state's normalised time. Scene fields:
/// `parameters`, `states`, `transitions` (see animator_graph.h) and `defaultState`.
///
/// The graph is read when the component is first enabled; code that fills the fields later calls
/// Rebind. Disabling keeps the state and the parameters. Names that match no parameter or state are
/// ignored with one warning each.
class Animator : public Component {
 public:
  CR_COMPONENT(Animator, Component);

  // Scene fields.
  std::vector<AnimatorParameter> parameters;
  std::vector<AnimatorState> states;
  std::vector<AnimatorTransition> transitions;
  /// The state entered first; empty for the first of `states`.
  std::string defaultState;

  /// The first time: reads the graph and enters the default state.
  void OnEnable() override;
  /// Moves the current state on by the frame time × its speed (writing its clip and calling its
  /// events; both states while cross-fading), then takes the first transition that applies: "Any"
  /// transitions first, then the current state's, in list order; at most one a frame.
  void OnUpdate() override;

  /// Reads the graph fields again: parameters back to their defaults, the default state from its start.
  void Rebind();

  /// Parameter values by name. Every parameter holds a number, whatever its type: Bool and Trigger
  /// ones count as set when it is nonzero. SetTrigger, ResetTrigger and Play take their names by
  /// value because scene bindings and animation events call them by name too.
  void SetBool(const std::string& name, bool value);
  bool GetBool(const std::string& name) const;
  /// Sets a trigger: it stays set until a transition that tests it is taken, or ResetTrigger.
  void SetTrigger(std::string name);
  void ResetTrigger(std::string name);
  void SetInteger(const std::string& name, int value);
  int GetInteger(const std::string& name) const;
  void SetFloat(const std::string& name, float value);
  float GetFloat(const std::string& name) const;

  /// Switches to the state at once, from its start, cancelling any cross-fade; the next update shows it.
  void Play(std::string stateName);
  /// The current state (the one being left while cross-fading); empty when there is none.
  const std::string& currentStateName() const;
  /// Time in the current state over its clip's length: 0..1 on the first pass, more after.
  float normalizedTime() const;
  /// Cross-fading into another state.
  bool IsInTransition() const { return next_ >= 0; }

 private:
  static constexpr int kAny = -2;
  struct Parameter {
    std::string name;
    AnimatorParameterType type;
    double value;
  };
  struct Condition {
    int parameter;  // -1: unknown, never holds
    AnimatorConditionMode mode;
    float threshold;
  };
  struct Transition {
    int from;  // kAny or a state
    int to;
    std::vector<Condition> conditions;
    bool hasExitTime;
    float exitTime;
    float duration;
    bool canTransitionToSelf;
  };
  // Copies of the fields, so that editing them later changes nothing until Rebind.
  struct State {
    std::string name;
    std::shared_ptr<const AnimationClip> clip;
    double speed;
    bool loop;
  };

  int ParameterIndex(const std::string& name) const;
  int StateIndex(const std::string& name) const;
  void Warn(const std::string& what) const;
  void SetValue(const std::string& name, double value);
  double Value(const std::string& name) const;
  bool Holds(const Condition& condition) const;
  void Enter(int state);
  void CheckTransitions(double before, double after);
  void Take(const Transition& transition);

  std::vector<Parameter> params_;
  std::vector<State> states_;
  std::vector<Transition> transitions_;
  bool built_ = false;
  int current_ = -1;
  int next_ = -1;
  double fadeElapsed_ = 0;
  double fadeDuration_ = 0;
  // The first check in a state includes its start (an exit time of 0).
  bool stateFresh_ = false;
  // Changes whenever the state changes, so an update notices events that switched it.
  unsigned epoch_ = 0;
  ClipPlayer currentPlayer_;
  ClipPlayer nextPlayer_;
  mutable std::set<std::string> warned_;
};

}  // namespace cr
