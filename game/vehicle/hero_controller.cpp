#include "game/vehicle/hero_controller.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "engine/anim/animator.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/type_registry.h"
#include "engine/math/angles.h"
#include "engine/math/quaternions.h"
#include "engine/physics/contact_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/services/http_client.h"
#include "engine/services/localisation.h"
#include "engine/services/preferences.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/text_run.h"
#include "game/common/analytics_manager.h"
#include "game/level/game_manager.h"
#include "game/vehicle/hero_ragdoll.h"
#include "game/vehicle/vehicle_physics.h"

namespace cr {
namespace {

// Faster than this horizontally, the bubble goes (and the collectibles tip counts as seen).
constexpr float kMessageSpeed = 10.0f;
constexpr std::size_t kMaxMessageBytes = 280;
constexpr float kReversingSpeed = 2.0f;
// Per frame, not per second: the head's pace follows the 60 fps target.
constexpr float kHeadFollow = 0.1f;
constexpr float kOpenEyesMin = 0.5f;
constexpr float kOpenEyesMax = 3.0f;
constexpr float kClosedEyesMin = 0.05f;
constexpr float kClosedEyesMax = 0.3f;
constexpr float kDropMotionScale = 20.0f;
constexpr Vec2 kDropKick{0, 100};
constexpr float kDropSpin = 40.0f;

}  // namespace

void HeroController::OnStart() {
  missionEnded = false;
  if (ragdollHero) {
    ragdollHero->SetActive(false);
    heroBody = ragdollHero->GetComponent<Rigidbody2D>();
  }
  if (spriteHero) spriteHero->SetActive(true);
  targetHeadRotation = Quat(1, 0, 0, 0);
  if (heroHead) {
    previousHeadRotation = heroHead->transform().rotation();
    heroHeadRenderer = heroHead->GetComponent<SpriteRenderer>();
  }
  if (heroEye) heroEyeRenderer = heroEye->GetComponent<SpriteRenderer>();
  // Room for either face up front, so that a face change in play allocates nothing.
  if (heroHeadRenderer) ReserveRoom(*heroHeadRenderer, happyHeadSprite, headUnderHappySprite_);
  if (heroEyeRenderer) ReserveRoom(*heroEyeRenderer, blinkEyeSprite, eyeUnderBlinkSprite_);
  LoadClips();
  OpenEyes();
}

void HeroController::LoadClips() {
  const auto load = [](const std::vector<std::string>& paths) {
    std::vector<std::shared_ptr<AudioClip>> clips;
    // A clip that fails to load keeps its place: the random index rule counts the list.
    for (const std::string& path : paths) clips.push_back(AudioClip::Load(path));
    return clips;
  };
  excitedClips_ = load(excitedClips);
  collisionClips_ = load(collisionClips);
  finishedClip_ = finishedClip.empty() ? nullptr : AudioClip::Load(finishedClip);
}

// --- late pass -------------------------------------------------------------------------------------

void HeroController::OnLateUpdate() {
  UncoverSprites();
  float vx = 0;
  float rotation = 0;
  if (vehiclePhysics) {
    rotation = vehiclePhysics->GetRotation();
    vx = vehiclePhysics->GetVelocity().x;
  }

  if (receivedMOTD) {
    ShowMessage(*receivedMOTD);
    receivedMOTD.reset();
  }
  // No timed hide: a message stays up until the vehicle moves fast.
  if (std::abs(vx) > kMessageSpeed) {
    if (collecibleTipPresented) {
      CollectibleTipSeen();
    } else if (speechCanvas && speechCanvas->enabled()) {
      HideMessage();
    }
  }
  if (isBlinking) Blink();
  if (missionEnded) return;

  const bool reversing = vx < -kReversingSpeed && (rotation < 90 || rotation > 300);
  SetAnimatorBool("isReversing", reversing);
  if (!heroHead) return;
  if (pointOfInterestTransform) {
    LookAtPointOfInterest(rotation);
  } else {
    KeepHeadLevel(reversing);
  }
  previousHeadRotation = heroHead->transform().rotation();
}

void HeroController::KeepHeadLevel(bool reversing) {
  Transform& head = heroHead->transform();
  const float z = Angle360(head.eulerAngles().z);
  // Carried far round with the vehicle, the head lags behind it instead of being held level.
  const Quat towards = z < 30 || z > 280 ? targetHeadRotation : head.rotation();
  head.SetRotation(Slerp(previousHeadRotation, towards, kHeadFollow));
  Face(reversing);
}

void HeroController::LookAtPointOfInterest(float vehicleRotation) {
  Transform& head = heroHead->transform();
  const Quat kept = head.rotation();
  const Vec3 point = pointOfInterestTransform->position();
  const bool upsideDown = vehicleRotation > 90 && vehicleRotation < 300;
  const bool pointAhead = point.x > transform().position().x;
  Quat target;
  if (upsideDown != pointAhead) {
    target = TurnHeadRight(point - head.position());
    const float local = Angle360(head.localEulerAngles().z);
    // Looking there would twist the neck too far: keep the head where it was.
    if (local > 90 && local < 300) target = kept;
    Lookforward();
  } else {
    target = TurnHeadRight(head.position() - point);
    LookBackwards();
    const float local = Angle360(head.localEulerAngles().z);
    if (local > 100 && local < 320) {
      Lookforward();
      target = kept;
    }
  }
  if (heroHeadRenderer) Cover(*heroHeadRenderer, happyHeadSprite, headUnderHappySprite_);
  // The turns above only measured the target; the head moves from where it was last frame.
  head.SetRotation(Slerp(previousHeadRotation, target, kHeadFollow));
}

Quat HeroController::TurnHeadRight(Vec3 direction) {
  const Quat rotation = RotateRightTowards(direction);
  heroHead->transform().SetRotation(rotation);
  return rotation;
}

// --- face and eyes ---------------------------------------------------------------------------------

void HeroController::Lookforward() { Face(false); }

void HeroController::LookBackwards() { Face(true); }

void HeroController::LookBackWhileReversing() { Face(AnimatorBool("isReversing")); }

void HeroController::Face(bool backwards) {
  if (heroHeadRenderer) heroHeadRenderer->flipX = backwards;
  if (heroEyeRenderer) heroEyeRenderer->flipX = backwards;
  if (!heroEye) return;
  // Forward the eye sits at x ≤ 0, backward at x ≥ 0.
  Vec3 eye = heroEye->transform().localPosition();
  if (backwards ? eye.x < 0 : eye.x > 0) {
    eye.x = -eye.x;
    heroEye->transform().SetLocalPosition(eye);
  }
}

void HeroController::OpenEyes() {
  isBlinking = false;
  Invoke("CloseEyes", Random::Range(kOpenEyesMin, kOpenEyesMax));
}

void HeroController::CloseEyes() {
  isBlinking = true;
  Invoke("OpenEyes", Random::Range(kClosedEyesMin, kClosedEyesMax));
}

void HeroController::Blink() {
  // An excited hero keeps its eyes open.
  if (AnimatorBool("isExcited") || !heroEyeRenderer) return;
  Cover(*heroEyeRenderer, blinkEyeSprite, eyeUnderBlinkSprite_);
}

void HeroController::Cover(SpriteRenderer& renderer, const std::string& sprite, CoveredSprite& covered) {
  if (!covered.covered) covered.sprite = renderer.sprite;
  covered.covered = true;
  renderer.sprite = sprite;
}

void HeroController::ReserveRoom(SpriteRenderer& renderer, const std::string& sprite, CoveredSprite& covered) {
  const std::size_t room = std::max(renderer.sprite.size(), sprite.size());
  renderer.sprite.reserve(room);
  covered.sprite.reserve(room);
}

void HeroController::UncoverSprites() {
  if (eyeUnderBlinkSprite_.covered && heroEyeRenderer) heroEyeRenderer->sprite = eyeUnderBlinkSprite_.sprite;
  if (headUnderHappySprite_.covered && heroHeadRenderer) heroHeadRenderer->sprite = headUnderHappySprite_.sprite;
  eyeUnderBlinkSprite_.covered = false;
  headUnderHappySprite_.covered = false;
}

bool HeroController::AnimatorBool(const std::string& name) const { return heroAnimator && heroAnimator->GetBool(name); }

void HeroController::SetAnimatorBool(const std::string& name, bool value) {
  if (heroAnimator) heroAnimator->SetBool(name, value);
}

// --- speech bubble ---------------------------------------------------------------------------------

void HeroController::setGameManager(GameManager& aGameManager) { gameManager = &aGameManager; }

void HeroController::ShowMessage(std::string aMessage) {
  if (speechCanvas) {
    speechCanvas->SetEnabled(true);
    // The bubble always shows filled; it is drawn afresh every frame, so no off-and-on toggle is
    // needed to redraw it.
    if (Image* bubble = speechCanvas->gameObject().GetComponentInChildren<Image>()) bubble->fillCenter = true;
  }
  if (speechLabel) speechLabel->SetText(std::move(aMessage));
}

void HeroController::HideMessage() {
  if (speechLabel) speechLabel->SetText("");
  if (speechCanvas) speechCanvas->SetEnabled(false);
}

void HeroController::ShowCollectiblesTip() {
  ShowMessage(Localisation::Current().Get("cookie_tips"));
  collecibleTipPresented = true;
}

void HeroController::CollectibleTipSeen() {
  collecibleTipPresented = false;
  HideMessage();
  if (gameManager) gameManager->HeroCompletedCollectibleTips();
}

void HeroController::setPointOfInterest(Transform& cookieTransform) { pointOfInterestTransform = &cookieTransform; }

void HeroController::removePointOfInterest() { pointOfInterestTransform.Reset(); }

// --- mood and voice --------------------------------------------------------------------------------

void HeroController::BecomeExcited() {
  SetAnimatorBool("isExcited", true);
  playClip(RandomExcitedClip());
}

void HeroController::BecomeIdle() { SetAnimatorBool("isExcited", false); }

std::shared_ptr<AudioClip> HeroController::RandomClip(const std::vector<std::shared_ptr<AudioClip>>& clips) {
  if (clips.empty()) return nullptr;
  // Below count − 1, so the last clip only plays from a list of one.
  return clips[static_cast<std::size_t>(Random::Range(0, static_cast<int>(clips.size()) - 1))];
}

std::shared_ptr<AudioClip> HeroController::RandomExcitedClip() const { return RandomClip(excitedClips_); }

std::shared_ptr<AudioClip> HeroController::RandomCollisionClip() const { return RandomClip(collisionClips_); }

void HeroController::playClip(std::shared_ptr<AudioClip> aClip) {
  // A busy voice drops the clip rather than queueing it.
  if (!aClip || !heroAudioSource || heroAudioSource->isPlaying()) return;
  heroAudioSource->SetClip(std::move(aClip));
  heroAudioSource->Play();
}

void HeroController::CollectedCookie(int /*cookieCount*/) {
  if (cookieAudioSource && !cookieAudioSource->isPlaying()) cookieAudioSource->Play();
}

void HeroController::reachedEnd() {
  missionEnded = true;
  if (heroAnimator) heroAnimator->SetTrigger("levelComplete");
  playClip(finishedClip_);
}

// --- the drop --------------------------------------------------------------------------------------

void HeroController::OnContactEnter(Contact2D& contact) {
  if (!contact.gameObject().CompareTag("Terrain")) return;
  // The manager ignores every report after the first.
  if (gameManager) gameManager->HeroHitTrack();
  HideMessage();
}

void HeroController::dropHero(Vec2 vehicleVelocity, float vehicleAngularVelocity) {
  if (ragdollHero && ragdollHero->activeSelf()) return;
  if (spriteHero) {
    AnalyticsManager::logEvent("game_hero_dropped", *spriteHero);
  } else {
    AnalyticsManager::logEvent("game_hero_dropped");
  }
  playClip(RandomCollisionClip());
  if (ragdollHero) ragdollHero->SetActive(true);
  if (spriteHero) spriteHero->SetActive(false);
  if (!heroBody) return;
  const Vec2 velocity = kDropMotionScale * vehicleVelocity;
  const float spin = kDropMotionScale * vehicleAngularVelocity;
  // A jointed hero flies as a whole, not the torso alone with the limbs dragged after it.
  if (HeroRagdoll* jointed = ragdollHero->GetComponent<HeroRagdoll>()) {
    jointed->Throw(velocity, spin, kDropKick, kDropSpin);
    return;
  }
  heroBody->SetVelocity(velocity);
  heroBody->SetAngularVelocity(spin);
  heroBody->AddImpulse(kDropKick);
  heroBody->AddAngularImpulse(kDropSpin);
}

float HeroController::GetVelocity() const { return heroBody ? glm::length(heroBody->velocity()) : 0.0f; }

// --- message of the day ----------------------------------------------------------------------------

Routine HeroController::GetMOTD() {
  std::string url = Preferences::Current().GetString("motd_url");
  // Stored as the configuration wrote it, with JSON's escaped slashes.
  std::erase(url, '\\');
  const std::shared_ptr<HttpRequest> request =
      HttpClient::Current().Get(std::move(url), {{"Accept-Language", Localisation::SystemLanguage()}});
  co_await request->done;
  if (request->result == HttpResult::ConnectionError || request->result == HttpResult::ProtocolError) co_return;
  // Shown as received by the next late pass; an empty body shows nothing.
  motdReceived(std::move(request->body));
}

void HeroController::SaySomethingFunny() { StartRoutine(GetMOTD()); }

void HeroController::motdReceived(std::string aMessage) {
  // The body comes from whoever controls the configured URL: only a speech bubble's worth is shown.
  if (!aMessage.empty()) receivedMOTD = std::string(Utf8Prefix(aMessage, kMaxMessageBytes));
}

void HeroController::Bind(TypeBuilder<HeroController>& type) {
  CR_FIELDS(type, cookieAudioSource, heroAudioSource, spriteHero, ragdollHero, heroAnimator, vehiclePhysics, heroHead,
            heroEye, speechCanvas, speechLabel);
  CR_ASSET_FIELDS(type, Art, blinkEyeSprite, happyHeadSprite);
  CR_ASSET_FIELDS(type, Sound, excitedClips, collisionClips, finishedClip);
  CR_METHODS(type, ShowMessage, HideMessage, ShowCollectiblesTip, CollectibleTipSeen, removePointOfInterest,
             BecomeExcited, BecomeIdle, CollectedCookie, reachedEnd, SaySomethingFunny, motdReceived, OpenEyes,
             CloseEyes, Blink, Lookforward, LookBackwards, LookBackWhileReversing);
}

}  // namespace cr
