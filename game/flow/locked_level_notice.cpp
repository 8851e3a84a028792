/*
 * Answers the choice of a locked level with a shake, a sound and a line of text. Deny starts two
 * independent timers and OnUpdate runs them down: one swings the icon and puts it back, the other
 * hides the label.
 */
#include "game/flow/locked_level_notice.h"

#include <cmath>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/type_registry.h"
#include "engine/services/localisation.h"
#include "engine/ui/text.h"

namespace cr {
namespace {

constexpr float kShakesPerSecond = 9.0f;
constexpr float kTwoPi = 6.2831853f;

}  // namespace

void LockedLevelNotice::Deny(GameObject& icon, int level) {
  // An icon still in mid-swing has to be back at rest before its position is read, or repeated
  // taps would move it for good.
  StopShake();
  shaking_ = &icon;
  restingPosition_ = icon.transform().localPosition();
  shakeLeft_ = shakeSeconds;
  shownLeft_ = shownSeconds;
  if (AudioSource* denied = sound.Get()) denied->Play();
  if (!label) return;
  // The map numbers its levels from 1, so the level before index `level` shows as `level`.
  const Localisation& table = Localisation::Current();
  std::string number = std::to_string(level);
  if (table.CurrentLanguage() == "Arabic") number = ToArabicDigits(number);
  std::string line = table.Get("map.locked");
  if (const auto at = line.find("%1"); at != std::string::npos) line.replace(at, 2, number);
  label->SetText(line);
  label->gameObject().SetActive(true);
}

void LockedLevelNotice::OnUpdate() {
  const float dt = Time::deltaTime();
  if (shaking_) {
    shakeLeft_ -= dt;
    if (shakeLeft_ <= 0) {
      StopShake();
    } else {
      // A swing that dies away as the shake ends.
      const float t = shakeSeconds - shakeLeft_;
      // With the defaults, at t = 0.1 s the sine is about -0.59 and 0.3 of 0.4 s is left, so the
      // icon sits about 0.26 units towards negative x.
      const float swing = std::sin(kTwoPi * kShakesPerSecond * t) * shakeDistance * (shakeLeft_ / shakeSeconds);
      shaking_->transform().SetLocalPosition(restingPosition_ + Vec3(swing, 0, 0));
    }
  }
  if (shownLeft_ > 0) {
    shownLeft_ -= dt;
    if (shownLeft_ <= 0 && label) label->gameObject().SetActive(false);
  }
}

void LockedLevelNotice::StopShake() {
  if (GameObject* icon = shaking_.Get()) icon->transform().SetLocalPosition(restingPosition_);
  shaking_ = nullptr;
}

void LockedLevelNotice::Bind(TypeBuilder<LockedLevelNotice>& type) {
  CR_FIELDS(type, label, sound, shownSeconds, shakeSeconds, shakeDistance);
}

}  // namespace cr
