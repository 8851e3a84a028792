/*
 * Turns each curve of a clip into a Binding, which is a transform axis, an active flag or a
 * pointer into a component, and writes sampled values through it. Start binds once; after that
 * Advance moves the playhead and returns the Step, Apply or ApplyBlend writes the pose at the new
 * time, and FireEvents needs that same Step. Writes and events can run other code, which may call
 * Start or Stop on the player in use, so both change generation_ and the loops compare it before
 * going on.
 */
#include "engine/anim/clip_player.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <string_view>
#include <variant>

#include "engine/anim/animation_clip.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/type_registry.h"

namespace cr {
namespace {
// Playheads are sums of frame times that fall just short of exact key and event times; this much
// slack keeps them on the frame that reaches the time.
constexpr double kSlack = 1e-6;

int Axis(std::string_view name) {
  if (name == "x") return 0;
  if (name == "y") return 1;
  if (name == "z") return 2;
  return -1;
}

int Channel(std::string_view name) {
  if (name == "r") return 0;
  if (name == "g") return 1;
  if (name == "b") return 2;
  if (name == "a") return 3;
  return -1;
}

void WarnOnce(const AnimationClip& clip, const AnimationCurve& curve, std::string_view problem) {
  // Shared by all players and keyed by the whole text: a second player with an identical problem
  // stays quiet.
  static std::set<std::string> warned;
  const std::string line = "animation clip '" + clip.name + "': " + (curve.path.empty() ? "" : curve.path + ": ") +
                           curve.property + ": " + std::string(problem);
  if (warned.insert(line).second) Log::Warning(line);
}
}  // namespace

// --- bindings ------------------------------------------------------------------------------------

bool ClipPlayer::Binding::SameTarget(const Binding& other) const {
  return object.Get() == other.object.Get() && target == other.target && axis == other.axis && field == other.field;
}

float ClipPlayer::Binding::ValueAt(double time) const { return curve->Evaluate(static_cast<float>(time), stepped); }

void ClipPlayer::Binding::Write(float value) const {
  GameObject* o = object.Get();
  if (!o) return;
  Transform& t = o->transform();
  switch (target) {
    case Target::Position: {
      // Read, change one axis and write back, so the other two keep what other curves or code gave
      // them.
      Vec3 p = t.localPosition();
      p[axis] = value;
      t.SetLocalPosition(p);
      return;
    }
    case Target::Euler: {
      Vec3 e = t.localEulerAngles();
      e[axis] = value;
      t.SetLocalEulerAngles(e);
      return;
    }
    case Target::Scale: {
      Vec3 s = t.localScale();
      s[axis] = value;
      t.SetLocalScale(s);
      return;
    }
    case Target::Active:
      // Nothing may follow SetActive: a hook that stops the player clears bindings_, and this
      // Binding with it.
      o->SetActive(value >= 0.5f);
      return;
    case Target::Field:
      break;
  }
  // `field` points into the component, so it must not be used once the component is gone.
  if (!component) return;
  switch (kind) {
    case FieldKind::Float:
      *static_cast<float*>(field) = value;
      return;
    case FieldKind::Int:
      *static_cast<int*>(field) = static_cast<int>(std::lround(value));
      return;
    case FieldKind::Bool:
      *static_cast<bool*>(field) = value >= 0.5f;
      return;
    case FieldKind::Colour: {
      Color& c = *static_cast<Color*>(field);
      float* channels[] = {&c.r, &c.g, &c.b, &c.a};
      *channels[axis] = value;
      return;
    }
    case FieldKind::Vector2:
      (*static_cast<Vec2*>(field))[axis] = value;
      return;
    case FieldKind::Vector3:
      (*static_cast<Vec3*>(field))[axis] = value;
      return;
    default:
      return;
  }
}

std::variant<ClipPlayer::Binding, std::string> ClipPlayer::BindCurve(const AnimationCurve& curve, GameObject& root) {
  GameObject* object = &root;
  if (!curve.path.empty()) {
    Transform* found = root.transform().Find(curve.path);
    if (!found) return "no such object under " + root.name;
    object = &found->gameObject();
  }
  // Starts out complete for `active`; the other cases overwrite what differs.
  Binding b{&curve, Target::Active, 0, *object, nullptr, nullptr, FieldKind::Float, true};
  const std::string_view property = curve.property;
  const std::size_t dot = property.find('.');
  // Splits at the first dot, and the rest at the next: "Lamp.tint.a" gives head Lamp, field tint
  // and channel a. Without a dot, head is the whole name and rest is empty.
  const std::string_view head = property.substr(0, dot);
  const std::string_view rest = dot == std::string_view::npos ? std::string_view() : property.substr(dot + 1);
  if (property == "active") return b;
  if (head == "localPosition" || head == "localEulerAngles" || head == "localScale") {
    b.target = head == "localPosition" ? Target::Position : head == "localEulerAngles" ? Target::Euler : Target::Scale;
    b.axis = Axis(rest);
    b.stepped = false;
    if (b.axis < 0) return "expected .x, .y or .z";
    return b;
  }
  Component* component = object->GetComponent(head);
  if (!component) return "no " + std::string(head) + " on " + object->name;
  const std::size_t channelDot = rest.find('.');
  const std::string_view fieldName = rest.substr(0, channelDot);
  const std::string_view channel =
      channelDot == std::string_view::npos ? std::string_view() : rest.substr(channelDot + 1);
  const FieldInfo* info = component->Type()->FindField(fieldName);
  if (!info) return std::string(head) + " has no field '" + std::string(fieldName) + "'";
  b.target = Target::Field;
  b.component.Reset(component);
  b.field = info->address(static_cast<void*>(component));
  b.kind = info->type->kind;
  // No halfway values: ApplyBlend switches these from one clip to the other instead of mixing.
  b.stepped = b.kind == FieldKind::Int || b.kind == FieldKind::Bool;
  switch (b.kind) {
    case FieldKind::Float:
    case FieldKind::Int:
    case FieldKind::Bool:
      b.axis = channel.empty() ? 0 : -1;
      break;
    case FieldKind::Colour:
      b.axis = Channel(channel);
      break;
    case FieldKind::Vector2:
      // z is axis 2, which a Vec2 lacks.
      b.axis = Axis(channel) < 2 ? Axis(channel) : -1;
      break;
    case FieldKind::Vector3:
      b.axis = Axis(channel);
      break;
    default:
      b.axis = -1;
      break;
  }
  if (b.axis < 0) return "not an animatable number, boolean, colour channel or vector axis";
  return b;
}

void ClipPlayer::Bind(GameObject& root) {
  bindings_.reserve(clip_->curves.size());
  for (const AnimationCurve& curve : clip_->curves) {
    auto bound = BindCurve(curve, root);
    if (auto* problem = std::get_if<std::string>(&bound)) {
      WarnOnce(*clip_, curve, *problem);
    } else {
      // The Binding points at a curve inside the clip, which clip_ keeps alive for as long as the
      // bindings are used.
      bindings_.push_back(std::get<Binding>(bound));
    }
  }
}

std::vector<std::string> ClipPlayer::Mismatches(const AnimationClip& clip, GameObject& root) {
  std::vector<std::string> found;
  for (const AnimationCurve& curve : clip.curves) {
    // The same BindCurve that Start goes through, so a curve listed here is one playback would
    // skip. No value is written to the object.
    auto bound = BindCurve(curve, root);
    if (auto* problem = std::get_if<std::string>(&bound))
      found.push_back((curve.path.empty() ? "" : curve.path + ": ") + curve.property + ": " + *problem);
  }
  for (const AnimationEvent& event : clip.events) {
    const auto& components = root.components();
    // Looks at the root's own components only; one that has the method is enough.
    const bool received = std::any_of(components.begin(), components.end(),
                                      [&](const auto& c) { return c->Type() && c->Type()->FindMethod(event.method); });
    if (!received) found.push_back("event '" + event.method + "': no component of " + root.name + " has the method");
  }
  return found;
}

// --- playback ------------------------------------------------------------------------------------

void ClipPlayer::Start(GameObject& root, std::shared_ptr<const AnimationClip> clip, bool loop) {
  // Tells loops still walking the old bindings, further up the call stack, to end.
  ++generation_;
  clip_ = std::move(clip);
  bindings_.clear();
  loop_ = loop;
  time_ = 0;
  playing_ = true;
  fresh_ = true;
  if (clip_) Bind(root);
}

void ClipPlayer::Stop() {
  ++generation_;
  clip_.reset();
  bindings_.clear();
  playing_ = false;
}

double ClipPlayer::Length() const { return clip_ ? clip_->length : 0.0; }

double ClipPlayer::SampleTime() const {
  const double length = Length();
  // Length 2 and time 5 sample at 1; exactly at the end a looping clip is back at 0. A zero length
  // would make fmod return NaN, hence the test.
  if (loop_ && length > 0) return std::fmod(time_, length);
  return std::min(time_, length);
}

double ClipPlayer::normalizedTime() const {
  const double length = Length();
  return time_ / (length > 0 ? length : 1.0);
}

// True at once for a clip of length 0 or none at all, although normalizedTime counts a second for
// those.
bool ClipPlayer::finished() const { return playing_ && !loop_ && time_ + kSlack >= Length(); }

ClipPlayer::Step ClipPlayer::Advance(double seconds) {
  const double from = time_;
  // time_ is not wrapped for looping clips: exit times and FireEvents count passes by it.
  if (playing_ && seconds > 0) time_ += seconds;
  return {from, time_};
}

// Writing `active` runs enable and disable hooks at once, and those may restart or stop players:
// the loops below end as soon as a player's generation changes.

void ClipPlayer::Apply() const {
  const double t = SampleTime();
  const unsigned generation = generation_;
  for (std::size_t i = 0; i < bindings_.size() && generation_ == generation; ++i)
    bindings_[i].Write(bindings_[i].ValueAt(t));
}

void ClipPlayer::ApplyBlend(const ClipPlayer& from, const ClipPlayer& to, float weight) {
  const double fromTime = from.SampleTime();
  const double toTime = to.SampleTime();
  const unsigned fromGeneration = from.generation_;
  const unsigned toGeneration = to.generation_;
  auto unchanged = [&] { return from.generation_ == fromGeneration && to.generation_ == toGeneration; };
  // Marks the entries of `to` that the first loop has dealt with, so the second writes only the
  // rest.
  std::vector<bool> blended(to.bindings_.size(), false);
  for (std::size_t j = 0; j < from.bindings_.size() && unchanged(); ++j) {
    const Binding& a = from.bindings_[j];
    const float va = a.ValueAt(fromTime);
    auto match =
        std::find_if(to.bindings_.begin(), to.bindings_.end(), [&](const Binding& b) { return a.SameTarget(b); });
    if (match == to.bindings_.end()) {
      a.Write(va);
      continue;
    }
    blended[static_cast<std::size_t>(match - to.bindings_.begin())] = true;
    const float vb = match->ValueAt(toTime);
    // From 2 to 6 at weight 0.25 gives 3; a stepped property stays 2 until weight 0.5 and is then
    // 6.
    a.Write(a.stepped ? (weight < 0.5f ? va : vb) : va + (vb - va) * weight);
  }
  for (std::size_t i = 0; i < to.bindings_.size() && unchanged(); ++i)
    if (!blended[i]) to.bindings_[i].Write(to.bindings_[i].ValueAt(toTime));
}

void ClipPlayer::FireEvents(const Component& owner, Step step) {
  const bool includeStart = fresh_;
  fresh_ = false;
  // Held here: an event that stops or restarts the player must not free the events being walked.
  const std::shared_ptr<const AnimationClip> clip = clip_;
  if (!clip || clip->events.empty()) return;
  const unsigned generation = generation_;
  const double length = clip->length;
  // The passes are (from, to], or [from, to] for the first step; both ends carry the same slack
  // so that consecutive steps share no time.
  auto due = [&](double at) {
    return (includeStart ? at >= step.from - kSlack : at > step.from + kSlack) && at <= step.to + kSlack;
  };
  // Returns false when the player or its owner stopped inside the call.
  auto send = [&](const AnimationEvent& event) {
    owner.gameObject().SendMessage(event.method, event.argument);
    return generation_ == generation && owner.isActiveAndEnabled();
  };
  if (!loop_ || length <= 0) {
    // Past the end both bounds are the length, so nothing is due twice: with length 1, a step from
    // 0.9 to 1.1 fires an event at 1, and the next step is 1 to 1.
    step = {std::min(step.from, length), std::min(step.to, length)};
    for (const AnimationEvent& event : clip->events)
      if (due(event.time) && !send(event)) return;
    return;
  }
  // Passes the step may touch. Length 2 and a step from 3.5 to 6.1 give passes 1 to 3; an event at
  // 1 falls at 3, 5 and 7, and only 5 is due.
  const auto firstPass = static_cast<long long>(std::floor((step.from - kSlack) / length));
  const auto lastPass = static_cast<long long>(std::floor((step.to + kSlack) / length));
  // At a start from 0 the slack makes firstPass -1, which does not exist.
  for (long long pass = std::max(0LL, firstPass); pass <= lastPass; ++pass)
    for (const AnimationEvent& event : clip->events)
      if (due(static_cast<double>(pass) * length + event.time) && !send(event)) return;
}

void ClipPlayer::Update(const Component& owner, double seconds) {
  const Step step = Advance(seconds);
  // The pose comes before the events, so their methods find the object as this frame shows it.
  // Right after Start, 0 seconds still write the pose and fire the events at time 0, which
  // Animator::Take relies on.
  Apply();
  FireEvents(owner, step);
}

}  // namespace cr
