/*
 * Exercises the hero's controller: where its face looks, when it blinks and speaks, when its
 * bubble closes, and how it is thrown from the vehicle. The usual pattern is to set the vehicle's
 * speed and angle through the fixture, run frames so that the controller reacts, then read back
 * sprites, flips, angles, label text or audio state. Table-driven tests reuse one hero for all
 * their rows, so state that carries over from frame to frame is put back by hand where it matters.
 * Clip choice is tested apart, on bare controllers that have nothing but clip lists.
 */
#include "game/vehicle/hero_controller.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <glm/geometric.hpp>
#include <set>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/math/angles.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/edge_collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/services/preferences.h"
#include "game/level/game_manager.h"
#include "game/vehicle/vehicle_physics.h"
#include "hud_fixture.h"

namespace cr::testing {
namespace {

std::string EyeSprite(const HeroController& hero) { return hero.heroEyeRenderer->sprite; }
std::string HeadSprite(const HeroController& hero) { return hero.heroHeadRenderer->sprite; }
// The sign tells which way the face looks: positive while it looks backwards, zero or negative
// while it looks forward.
float EyeX(const HeroController& hero) { return hero.heroEye->transform().localPosition().x; }

TEST_F(HeroTest, SetUpSeatsTheHeroAndStartsTheBlinkCycle) {
  EXPECT_FALSE(hero->ragdollHero->activeSelf());
  EXPECT_TRUE(hero->spriteHero->activeSelf());
  EXPECT_EQ(hero->heroBody.Get(), hero->ragdollHero->GetComponent<Rigidbody2D>());
  EXPECT_EQ(hero->heroHeadRenderer.Get(), hero->heroHead->GetComponent<SpriteRenderer>());
  EXPECT_EQ(hero->heroEyeRenderer.Get(), hero->heroEye->GetComponent<SpriteRenderer>());
  EXPECT_FALSE(hero->missionEnded);
  EXPECT_FALSE(hero->isBlinking);
  // The first blink is already pending after set-up; tests that set isBlinking themselves have to
  // cancel it first.
  EXPECT_TRUE(hero->IsInvoking("CloseEyes"));
}

TEST_F(HeroTest, ReversingNeedsMoreThanTwoBackwardsWhileNotUpsideDown) {
  struct Row {
    float vx;
    // Degrees from 0 up to 360, so a slight backward tilt of the other sign is written as 359, not
    // -1.
    float rotation;
    bool reversing;
  };
  // Both limits are tried on either side. Exactly -2 is not yet reversing while -2.01 is, and the
  // angles from 90 to 300 inclusive count as upside down, so 89 and 301 still reverse at the same
  // speed.
  const Row rows[] = {{-2.0f, 0, false},   {-2.01f, 0, true},    {-2.01f, 89, true},
                      {-2.01f, 90, false}, {-2.01f, 200, false}, {-2.01f, 300, false},
                      {-2.01f, 301, true}, {-8, 359, true},      {3, 0, false}};
  for (const Row& row : rows) {
    SetVehicleMotion(row.vx, row.rotation);
    RunFrames(1);
    EXPECT_EQ(animator->GetBool("isReversing"), row.reversing) << row.vx << " at " << row.rotation;
    // With nothing to look at, the face looks back while reversing.
    EXPECT_EQ(hero->heroHeadRenderer->flipX, row.reversing) << row.vx << " at " << row.rotation;
    EXPECT_EQ(hero->heroEyeRenderer->flipX, row.reversing);
    EXPECT_EQ(EyeX(*hero) > 0, row.reversing) << "the eye moves to the side the face looks to";
  }
}

TEST_F(HeroTest, TheHeadIsHeldLevelUnlessCarriedFarRound) {
  struct Row {
    float vehicle;
    float head;  // world angle after one late pass from level
  };
  // Within 30° of upright either way (up to 280°) the head turns back to level; beyond, it
  // follows the vehicle a tenth of the way, the short way round.
  const Row rows[] = {{20, 0}, {340, 0}, {29, 0}, {100, 10}, {270, 351}, {290, 0}};
  // Worked rows: at 100 the head goes a tenth of 100, to 10; 270 is -90 the short way round, a
  // tenth of which is -9, read as 351; 290 lies past 280, so the head returns to level.
  for (const Row& row : rows) {
    // The transform and the remembered rotation are both reset, because the pass starts from the
    // previous angle; otherwise a row would begin where the last one ended.
    hero->heroHead->transform().SetLocalRotation(Quat(1, 0, 0, 0));
    hero->previousHeadRotation = Quat(1, 0, 0, 0);
    SetVehicleMotion(0, row.vehicle);
    RunFrames(1);
    // Comparing through DeltaAngle keeps an angle just under 360 from failing against an expected
    // 0.
    EXPECT_NEAR(DeltaAngle(HeadAngle(), row.head), 0, 1e-3) << "vehicle at " << row.vehicle;
    EXPECT_FALSE(hero->heroHeadRenderer->flipX);
  }
}

TEST_F(HeroTest, ThePointOfInterestTurnsTheHeadWithinTheNecksReach) {
  // The hero stands at x = 0; its head sits at (0.2, 1.3) while the vehicle is upright.
  hero->heroHead->transform().SetLocalPosition({0.2f, 0.3f, 0});
  struct Row {
    const char* label;
    Vec3 point;
    float vehicle;
    bool backwards;
    /// World angle the head settles at.
    float head;
  };
  // Angles are taken from the head at (0.2, 1.3). Ahead, the offset (4.8, 2) gives atan(2 / 4.8) =
  // 22.62. Behind, the face is mirrored and its back axis does the pointing: (-5.2, 2) lies at
  // 158.96, less 180 is -21.04, or 338.96. In the last row (-0.2, -0.3) lies at -123.69, plus 180
  // is 56.31. The two points out of reach leave the head level.
  const Row rows[] = {
      {"ahead", {5, 3.3f, 0}, 0, false, 22.6199f},
      {"behind", {-5, 3.3f, 0}, 0, true, 338.9625f},
      {"ahead, too far down: kept", {1.2f, -4.7f, 0}, 0, false, 0},
      {"behind, too far over: forward and kept", {-4.8f, 10.3f, 0}, 0, false, 0},
      {"at the hero's x while upright: behind", {0, 1, 0}, 0, true, 56.3099f},
  };
  GameObject& target = GameObject::Create("Cookie");
  for (const Row& row : rows) {
    hero->heroHead->transform().SetLocalRotation(Quat(1, 0, 0, 0));
    hero->previousHeadRotation = Quat(1, 0, 0, 0);
    SetVehicleMotion(0, row.vehicle);
    target.transform().SetPosition(row.point);
    hero->setPointOfInterest(target.transform());
    // The head turns gradually, so it gets many frames to settle before the angle is compared.
    RunFrames(180);
    EXPECT_NEAR(DeltaAngle(HeadAngle(), row.head), 0, 0.01) << row.label;
    EXPECT_EQ(hero->heroHeadRenderer->flipX, row.backwards) << row.label;
    EXPECT_EQ(EyeX(*hero) > 0, row.backwards) << row.label;
    EXPECT_EQ(HeadSprite(*hero), "hero/head_happy.svg") << row.label;
  }
  hero->removePointOfInterest();
  RunFrames(1);
  EXPECT_EQ(HeadSprite(*hero), "hero/head.svg") << "the happy head only covers the head while looking";
}

TEST_F(HeroTest, UpsideDownAPointAtTheHerosXIsAhead) {
  // Upside down the head hangs at (0.2, -1.3), to the right of the hero's x.
  hero->heroHead->transform().SetLocalPosition({-0.2f, 0.3f, 0});
  SetVehicleMotion(0, 180);
  GameObject& target = GameObject::Create("Cookie");
  // The hero's x is read after the vehicle has been turned, since the turn carries the hero round
  // with it and the test needs the two x values to match.
  target.transform().SetPosition({hero->transform().position().x, -3, 0});
  hero->setPointOfInterest(target.transform());
  RunFrames(120);
  EXPECT_FALSE(hero->heroHeadRenderer->flipX) << "forward at it";
  // The head's right axis points at the cookie.
  const Vec3 head = hero->heroHead->transform().position();
  const Vec3 right = hero->heroHead->transform().right();
  // The dot product of two unit vectors is 1 when they point the same way; the tolerance lets the
  // head be off by about 0.8 degrees.
  EXPECT_NEAR(glm::dot(glm::normalize(Vec2(target.transform().position() - head)), Vec2(right)), 1, 1e-4);
}

TEST_F(HeroTest, BlinkingClosesTheEyesOnlyWhileBlinkingAndNeverWhenExcited) {
  // Stops the pending blink timers, so that isBlinking changes only where the test sets it.
  hero->CancelInvoke();
  hero->isBlinking = true;
  RunFrames(1);
  EXPECT_EQ(EyeSprite(*hero), "hero/eye_blink.svg");
  hero->isBlinking = false;
  RunFrames(1);
  EXPECT_EQ(EyeSprite(*hero), "hero/eye.svg");
  hero->BecomeExcited();
  hero->isBlinking = true;
  RunFrames(2);
  EXPECT_EQ(EyeSprite(*hero), "hero/eye.svg") << "an excited hero keeps its eyes open";
  // isBlinking is still true from before, so calming down is enough to close the eyes again.
  hero->BecomeIdle();
  RunFrames(1);
  EXPECT_EQ(EyeSprite(*hero), "hero/eye_blink.svg");
}

TEST_F(HeroTest, TheEyesStayOpenHalfASecondToThreeAndCloseForAFewFrames) {
  std::vector<int> open;
  std::vector<int> closed;
  bool blinking = hero->isBlinking;
  int run = 0;
  for (int frame = 0; frame < 60 * 60; ++frame) {
    RunFrames(1);
    ++run;
    if (hero->isBlinking == blinking) continue;
    (blinking ? closed : open).push_back(run);
    blinking = hero->isBlinking;
    run = 0;
  }
  // Keeps the checks below from passing on empty lists. Spells alternate, so more than 20 closed
  // ones also mean at least 20 open ones, enough to skip the first.
  ASSERT_GT(closed.size(), 20u);
  // The first open spell began before the first frame was counted.
  for (std::size_t i = 1; i < open.size(); ++i) {
    // Half a second is 30 frames and three seconds are 180; one more is allowed because a delay
    // runs out between frames.
    EXPECT_GE(open[i], 30) << i;
    EXPECT_LE(open[i], 181) << i;
  }
  for (int frames : closed) {
    EXPECT_GE(frames, 3);
    EXPECT_LE(frames, 19);
  }
  EXPECT_GT(*std::max_element(open.begin(), open.end()) - *std::min_element(open.begin() + 1, open.end()), 60)
      << "the delays are drawn, not fixed";
}

TEST_F(HeroTest, AMessageStaysUpUntilTheVehicleIsFasterThanTen) {
  struct Row {
    float vx;
    bool stays;
  };
  // The limit is on speed in either direction and is strict: 10 and -10 keep the message, 10.01
  // and -10.5 clear both the bubble and its text.
  const Row rows[] = {{0, true}, {10, true}, {-10, true}, {10.01f, false}, {-10.5f, false}};
  for (const Row& row : rows) {
    hero->ShowMessage("Hello");
    SetVehicleMotion(row.vx, 0);
    RunFrames(3);
    EXPECT_EQ(BubbleShown(), row.stays) << row.vx;
    EXPECT_EQ(LabelText(), row.stays ? "Hello" : "") << row.vx;
  }
}

TEST_F(HeroTest, TheCollectiblesTipIsAcknowledgedOnceByDrivingFast) {
  hero->ShowCollectiblesTip();
  RunFrames(1);
  EXPECT_TRUE(BubbleShown());
  EXPECT_EQ(LabelText(), "Grab the cookies on the way!");
  SetVehicleMotion(12, 0);
  RunFrames(1);
  EXPECT_FALSE(BubbleShown());
  EXPECT_FALSE(hero->collecibleTipPresented);
  PlayerData& record = *manager->localPlayer.GetPlayerData();
  EXPECT_TRUE(record.seenCollectiblesTip);
  EXPECT_EQ(Preferences::Current().GetInt("collflag"), 1);
  // The flag is cleared by hand while the vehicle is still fast; a second acknowledgement would
  // set it again.
  record.seenCollectiblesTip = false;
  RunFrames(10);
  EXPECT_FALSE(record.seenCollectiblesTip) << "the manager is told once";
}

TEST_F(HeroTest, TheVoiceSpeaksOneClipAtATime) {
  hero->BecomeExcited();
  EXPECT_TRUE(animator->GetBool("isExcited"));
  AudioSource& voice = *hero->heroAudioSource;
  ASSERT_TRUE(voice.clip());
  EXPECT_EQ(voice.clip()->name(), hero->excitedClips[0]) << "of two clips, always the first";
  EXPECT_TRUE(voice.isPlaying());
  // The mission is marked as ended even though the voice is busy; only the clip is lost.
  hero->reachedEnd();
  EXPECT_TRUE(hero->missionEnded);
  EXPECT_EQ(voice.clip()->name(), hero->excitedClips[0]) << "a busy voice drops the clip";
  RunFrames(70);
  EXPECT_FALSE(voice.isPlaying());
  hero->playClip(AudioClip::Load(hero->finishedClip));
  EXPECT_EQ(voice.clip()->name(), hero->finishedClip);
  hero->BecomeIdle();
  EXPECT_FALSE(animator->GetBool("isExcited"));
}

TEST_F(HeroTest, ACookiePlaysThePickUpUnlessItIsPlaying) {
  AudioSource& crunch = *hero->cookieAudioSource;
  hero->CollectedCookie(1);
  EXPECT_TRUE(crunch.isPlaying());
  RunFrames(6);
  const float into = crunch.time();
  // A restart would put the playback time back to zero, so an unchanged time shows that the second
  // cookie left the sound alone.
  hero->CollectedCookie(2);
  EXPECT_FLOAT_EQ(crunch.time(), into) << "not restarted";
}

TEST_F(LevelTest, TheRandomClipIsNeverTheLastOfSeveral) {
  struct Row {
    int clips;
    std::set<int> chosen;
  };
  // With several clips the index runs from 0 to the count less two: four clips give 0, 1 or 2. A
  // single clip is the exception and is still chosen.
  const Row rows[] = {{1, {0}}, {2, {0}}, {3, {0, 1}}, {4, {0, 1, 2}}};
  for (const Row& row : rows) {
    GameObject& object = GameObject::Create("Hero" + std::to_string(row.clips));
    HeroController& bare = object.AddComponent<HeroController>();  // no head, voice or bubble
    for (int i = 0; i < row.clips; ++i) {
      const std::string path = WriteClip("clip" + std::to_string(i), 0.1f);
      bare.excitedClips.push_back(path);
      bare.collisionClips.push_back(path);
    }
    RunFrames(1);
    std::set<int> excited;
    std::set<int> collision;
    // Enough draws that missing one of at most three expected clips is practically impossible if
    // they are about equally likely.
    for (int draw = 0; draw < 200; ++draw) {
      // Both lists hold the same paths in the same order, so a position in excitedClips serves for
      // either draw. A name not found gives the list's size, which no row expects.
      const auto index = [&](const std::shared_ptr<AudioClip>& clip) {
        return static_cast<int>(std::find(bare.excitedClips.begin(), bare.excitedClips.end(), clip->name()) -
                                bare.excitedClips.begin());
      };
      excited.insert(index(bare.RandomExcitedClip()));
      collision.insert(index(bare.RandomCollisionClip()));
    }
    EXPECT_EQ(excited, row.chosen) << row.clips << " clips";
    EXPECT_EQ(collision, row.chosen) << row.clips << " clips";
  }
  HeroController& none = GameObject::Create("Silent").AddComponent<HeroController>();
  RunFrames(1);
  EXPECT_EQ(none.RandomExcitedClip(), nullptr);
  none.BecomeExcited();  // nothing to say, nothing to say it with
}

TEST_F(HeroTest, TheDropThrowsTheRagdollOnce) {
  hero->dropHero({1.5f, 0}, 10);
  EXPECT_TRUE(hero->ragdollHero->activeSelf());
  EXPECT_FALSE(hero->spriteHero->activeSelf());
  Rigidbody2D& body = *hero->heroBody;
  // 20 times the vehicle's velocity, plus the kick of 100 up on 5 kg.
  EXPECT_NEAR(body.velocity().x, 30, 1e-4);
  EXPECT_NEAR(body.velocity().y, 20, 1e-4);
  EXPECT_GT(body.angularVelocity(), 200) << "20 times the vehicle's spin, plus a counter-clockwise kick";
  EXPECT_FLOAT_EQ(hero->GetVelocity(), glm::length(body.velocity()));
  EXPECT_EQ(hero->heroAudioSource->clip()->name(), hero->collisionClips[0]);
  const nlohmann::json event = LastEvent("game_hero_dropped");
  EXPECT_EQ(event["position"], nlohmann::json::array({0, 1, 0})) << "where the seated hero was";

  const Vec2 before = body.velocity();
  // A second drop with other values must change neither the ragdoll's velocity nor the list of
  // events.
  hero->dropHero({0, 0}, 0);
  EXPECT_EQ(body.velocity(), before);
  EXPECT_EQ(Events(), std::vector<std::string>{"game_hero_dropped"});
}

TEST_F(HeroTest, OnlyTerrainUnderTheHerosOwnColliderHidesTheBubble) {
  GameObject& player = vehicle->gameObject();
  Rigidbody2D& falling = player.AddComponent<Rigidbody2D>();
  // The circle's lowest point starts at 0.7 and the ground lies at -1, so the vehicle has to fall
  // 1.7 before the hero touches.
  hero->gameObject().AddComponent<CircleCollider2D>().radius = 0.3f;
  hero->gameManager.Reset();  // the drop through the manager needs a whole vehicle
  for (const char* tag : {"Untagged", "Terrain"}) {
    // Both rounds use the same vehicle, so its place and speed are reset before it falls again.
    player.transform().SetPosition({0, 0, 0});
    falling.SetVelocity({0, 0});
    GameObject& ground = GameObject::Create("Ground");
    ground.tag = tag;
    ground.AddComponent<EdgeCollider2D>().SetPoints({{-10, -1}, {10, -1}});
    hero->ShowMessage("Hello");
    RunFrames(60);
    EXPECT_LT(player.transform().position().y, -0.5f) << tag << ": the hero came down on the ground";
    EXPECT_EQ(BubbleShown(), std::string(tag) != "Terrain") << tag;
    Destroy(ground);
    // Lets the old ground go before the next round lays its own in the same place.
    RunFrames(1);
  }
}

}  // namespace
}  // namespace cr::testing
