/*
 * Runs a state machine of clips. Rebind copies the public graph into private vectors linked by
 * index and enters a starting state. Each update then moves one player, or two during a
 * cross-fade, writes the pose and fires events; outside a fade it goes on to test transitions
 * against the numbers the setters stored. Events can call back in here through Play, so Enter and
 * Take change epoch_, and OnUpdate drops the rest of its frame when it finds a different value
 * after firing.
 */
#include "engine/anim/animator.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/animation_clip.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/type_registry.h"

namespace cr {
namespace {
// As in the clip player: frame-time sums fall just short of exact normalised times.
constexpr double kSlack = 1e-6;

// Whether the normalised time, moving from `before` to `after`, reached the exit time: once and for
// good for clips that end, at exitTime + n (once per loop) for looping ones.
bool ExitReached(double before, double after, double exitTime, bool loops, bool includeStart) {
  // Stays true from then on, so a condition that starts to hold after the end can still let the
  // transition through.
  if (!loops) return after + kSlack >= exitTime;
  // Finds the first pass whose exit point is still ahead of `before`. With exitTime 0.75 and a
  // step from 1.7 to 1.8, floor(0.95) + 1 gives pass 1, and 1.75 lies within the step; from 1.8
  // on, pass 2 asks for 2.75. includeStart uses ceil, so a point exactly at `before` counts as
  // well.
  const double pass = includeStart ? std::ceil(before - exitTime - kSlack) : std::floor(before - exitTime + kSlack) + 1;
  return exitTime + std::max(0.0, pass) <= after + kSlack;
}
}  // namespace

void Animator::OnEnable() {
  if (!built_) Rebind();
}

void Animator::Warn(const std::string& what) const {
  // Rebind keeps warned_, so a message appears once in the component's lifetime.
  if (warned_.insert(what).second) Log::Warning(gameObject().name + " (Animator): " + what);
}

int Animator::ParameterIndex(const std::string& name) const {
  for (std::size_t i = 0; i < params_.size(); ++i)
    if (params_[i].name == name) return static_cast<int>(i);
  Warn("no parameter named '" + name + "'");
  return -1;
}

int Animator::StateIndex(const std::string& name) const {
  for (std::size_t i = 0; i < states_.size(); ++i)
    if (states_[i].name == name) return static_cast<int>(i);
  Warn("no state named '" + name + "'");
  return -1;
}

void Animator::Rebind() {
  built_ = true;
  params_.clear();
  for (const AnimatorParameter& p : parameters) {
    const bool flag = p.type == AnimatorParameterType::Bool || p.type == AnimatorParameterType::Trigger;
    // Flags become exactly 0 or 1 and Int defaults whole: 0.4 is 1 for a Bool, 2.5 is 3 for an
    // Int. Values set later are stored as given.
    const double value = flag                                   ? (p.defaultValue != 0 ? 1.0 : 0.0)
                         : p.type == AnimatorParameterType::Int ? std::round(p.defaultValue)
                                                                : p.defaultValue;
    params_.push_back({p.name, p.type, value});
  }
  states_.clear();
  for (const AnimatorState& s : states) {
    std::shared_ptr<const AnimationClip> clip = s.clip.empty() ? nullptr : AnimationClip::Load(s.clip);
    const bool loops = s.loop || (clip && clip->loop);
    states_.push_back({s.name, std::move(clip), std::max(0.0f, s.speed), loops});
  }
  transitions_.clear();
  for (const AnimatorTransition& t : transitions) {
    // kAny is -2, so the test for -1 below drops only transitions that name an unknown state.
    const int from = t.from == "Any" ? kAny : StateIndex(t.from);
    const int to = StateIndex(t.to);
    if (from == -1 || to == -1) continue;
    Transition built{from, to, {}, t.hasExitTime, t.exitTime, t.duration, t.canTransitionToSelf};
    // An unknown parameter keeps its condition, with index -1: the transition then never applies,
    // where dropping the condition would let it through more easily.
    for (const AnimatorCondition& c : t.conditions)
      built.conditions.push_back({ParameterIndex(c.parameter), c.mode, c.threshold});
    transitions_.push_back(std::move(built));
  }
  current_ = -1;
  next_ = -1;
  nextPlayer_.Stop();
  currentPlayer_.Stop();
  if (states_.empty()) return;
  const int first = defaultState.empty() ? 0 : StateIndex(defaultState);
  Enter(first < 0 ? 0 : first);
}

void Animator::Enter(int state) {
  ++epoch_;
  current_ = state;
  next_ = -1;
  nextPlayer_.Stop();
  stateFresh_ = true;
  currentPlayer_.Start(gameObject(), states_[static_cast<std::size_t>(state)].clip,
                       states_[static_cast<std::size_t>(state)].loop);
}

void Animator::OnUpdate() {
  if (current_ < 0) return;
  const unsigned epoch = epoch_;
  const double dt = Runtime::Current().clock().deltaTime;
  const double speed = states_[static_cast<std::size_t>(current_)].speed;

  if (next_ >= 0) {
    // Counts plain frame time, while each clip moves at its own state's speed.
    fadeElapsed_ += dt;
    const ClipPlayer::Step leaving = currentPlayer_.Advance(dt * speed);
    const ClipPlayer::Step entering = nextPlayer_.Advance(dt * states_[static_cast<std::size_t>(next_)].speed);
    const bool done = fadeElapsed_ + kSlack >= fadeDuration_;
    if (done) {
      nextPlayer_.Apply();
    } else {
      // fadeDuration_ is above 0 here, as Take starts no fade otherwise: 0.05 s into 0.2 s gives
      // weight 0.25.
      ClipPlayer::ApplyBlend(currentPlayer_, nextPlayer_, static_cast<float>(fadeElapsed_ / fadeDuration_));
    }
    currentPlayer_.FireEvents(*this, leaving);
    if (epoch_ != epoch) return;
    nextPlayer_.FireEvents(*this, entering);
    if (epoch_ != epoch || !done) return;
    // The entered state carries on with its own playhead.
    current_ = next_;
    next_ = -1;
    // Swapping keeps the playhead where the fade brought it; a Start would play the clip from 0
    // again. No transition is tested until the next frame.
    std::swap(currentPlayer_, nextPlayer_);
    nextPlayer_.Stop();
    ++epoch_;
    return;
  }

  const double before = currentPlayer_.normalizedTime();
  const ClipPlayer::Step step = currentPlayer_.Advance(dt * speed);
  currentPlayer_.Apply();
  currentPlayer_.FireEvents(*this, step);
  if (epoch_ != epoch) return;
  CheckTransitions(before, currentPlayer_.normalizedTime());
}

void Animator::CheckTransitions(double before, double after) {
  const bool includeStart = stateFresh_;
  // Cleared only by a check, and a fade makes none. An exit point that a looping state passes
  // while fading in waits a loop: with exitTime 0.25 and a fade ending at 0.4, the next one is
  // 1.25.
  stateFresh_ = false;
  const bool loops = states_[static_cast<std::size_t>(current_)].loop;
  auto applies = [&](const Transition& t) {
    if (t.from == kAny && t.to == current_ && !t.canTransitionToSelf) return false;
    if (t.hasExitTime && !ExitReached(before, after, t.exitTime, loops, includeStart)) return false;
    return std::all_of(t.conditions.begin(), t.conditions.end(), [&](const Condition& c) { return Holds(c); });
  };
  for (const int from : {kAny, current_})
    for (const Transition& t : transitions_)
      if (t.from == from && applies(t)) {
        Take(t);
        // Leaves the loop at once: Take may fire events, and one that calls Rebind replaces
        // transitions_.
        return;
      }
}

bool Animator::Holds(const Condition& condition) const {
  // Covers IfNot too, so an unknown parameter is not taken for an unset one.
  if (condition.parameter < 0) return false;
  const double value = params_[static_cast<std::size_t>(condition.parameter)].value;
  switch (condition.mode) {
    case AnimatorConditionMode::If:
      return value != 0;
    case AnimatorConditionMode::IfNot:
      return value == 0;
    case AnimatorConditionMode::Greater:
      return value > condition.threshold;
    case AnimatorConditionMode::Less:
      return value < condition.threshold;
    case AnimatorConditionMode::Equals:
      return value == condition.threshold;
    case AnimatorConditionMode::NotEqual:
      return value != condition.threshold;
  }
  return false;
}

void Animator::Take(const Transition& transition) {
  // Holds has passed each condition, so no index is -1. Clearing comes before any event of the new
  // state, so a trigger such an event sets stays set.
  for (const Condition& c : transition.conditions)
    if (params_[static_cast<std::size_t>(c.parameter)].type == AnimatorParameterType::Trigger)
      params_[static_cast<std::size_t>(c.parameter)].value = 0;
  if (transition.duration <= 0) {
    Enter(transition.to);
    // Show the new state in this frame already, with its events at the start.
    currentPlayer_.Update(*this, 0);
    return;
  }
  ++epoch_;
  next_ = transition.to;
  fadeElapsed_ = 0;
  fadeDuration_ = transition.duration;
  stateFresh_ = true;
  // currentPlayer_ goes on playing the old state; with `to` equal to current_ the clip fades into
  // its own start.
  nextPlayer_.Start(gameObject(), states_[static_cast<std::size_t>(next_)].clip,
                    states_[static_cast<std::size_t>(next_)].loop);
}

void Animator::SetValue(const std::string& name, double value) {
  const int i = ParameterIndex(name);
  // Does not look at the type: SetFloat on an Int parameter stores the fraction.
  if (i >= 0) params_[static_cast<std::size_t>(i)].value = value;
}

double Animator::Value(const std::string& name) const {
  const int i = ParameterIndex(name);
  return i >= 0 ? params_[static_cast<std::size_t>(i)].value : 0.0;
}

void Animator::SetBool(const std::string& name, bool value) { SetValue(name, value ? 1.0 : 0.0); }
bool Animator::GetBool(const std::string& name) const { return Value(name) != 0; }
void Animator::SetTrigger(std::string name) { SetValue(name, 1.0); }
void Animator::ResetTrigger(std::string name) { SetValue(name, 0.0); }
void Animator::SetInteger(const std::string& name, int value) { SetValue(name, value); }
int Animator::GetInteger(const std::string& name) const { return static_cast<int>(std::lround(Value(name))); }
void Animator::SetFloat(const std::string& name, float value) { SetValue(name, value); }
float Animator::GetFloat(const std::string& name) const { return static_cast<float>(Value(name)); }

void Animator::Play(std::string stateName) {
  const int state = StateIndex(stateName);
  if (state >= 0) Enter(state);
}

const std::string& Animator::currentStateName() const {
  // Static, so the returned reference outlives the call.
  static const std::string none;
  return current_ >= 0 ? states_[static_cast<std::size_t>(current_)].name : none;
}

float Animator::normalizedTime() const { return static_cast<float>(currentPlayer_.normalizedTime()); }

void Animator::Bind(TypeBuilder<Animator>& type) {
  CR_FIELDS(type, parameters, states, transitions, defaultState);
  CR_METHODS(type, SetTrigger, ResetTrigger, Play);
}

}  // namespace cr
