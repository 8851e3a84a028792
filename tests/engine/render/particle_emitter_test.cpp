/*
 * Runs ParticleEmitter through runtime frames of 1/60 s and checks either its list of live
 * particles or the pixels it draws. The ParticleTest helpers build an emitter whose particles stay
 * put and outlive a test, so a test changes just the fields it is about. Counts follow from frame
 * arithmetic: at a rate of 60, one particle is born per frame. Tests that read pixels make a
 * camera beforehand, since At fails without one. ParticleImageTest swaps in the quadrant picture
 * so that orientation shows.
 */
#include "engine/render/particle_emitter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <vector>

#include <glm/trigonometric.hpp>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/scene_loader.h"
#include "engine/math/quaternions.h"
#include "engine/render/sprite_renderer.h"
#include "render_fixture.h"

namespace cr::testing {
namespace {

class ParticleTest : public RenderTest {
 protected:
  /// A straight, weightless jet that keeps every particle for a long time.
  ParticleEmitter& MakeEmitter(Vec3 position = {0, 0, 0}) {
    GameObject& object = GameObject::Create("Emitter");
    object.transform().SetPosition(position);
    ParticleEmitter& emitter = object.AddComponent<ParticleEmitter>();
    // 100 s is 6000 frames; the longest run here is 120 frames, so nothing expires unless a test
    // shortens this.
    emitter.lifetime = 100;
    emitter.startSpeed = 0;
    return emitter;
  }
  // Frames are 1/60 s long, so 60 of them make one second.
  void RunFrames(int frames) {
    for (int i = 0; i < frames; ++i) DrawFrame();
  }
  std::size_t Count(const ParticleEmitter& emitter) const { return emitter.particles().size(); }
};

// The expected count is rate × frames / 60, cut off at maxParticles: 7.5 × 120 / 60 = 15, while 60
// × 60 / 60 = 60 is held to 10.
struct EmissionCase {
  const char* label;
  float rate;
  int maxParticles;
  int frames;
  std::size_t expected;
};

TEST_F(ParticleTest, EmitsItsRateOverTimeUpToTheLimit) {
  const EmissionCase cases[] = {
      {"one second at 30/s", 30, 100, 60, 30},
      {"two seconds at 45/s", 45, 1000, 120, 90},
      {"fractions carry over frames", 7.5f, 100, 120, 15},
      {"the limit holds", 60, 10, 60, 10},
      {"a zero rate emits nothing", 0, 100, 60, 0},
  };
  for (const EmissionCase& c : cases) {
    SCOPED_TRACE(c.label);
    ParticleEmitter& emitter = MakeEmitter();
    emitter.emissionRate = c.rate;
    emitter.maxParticles = c.maxParticles;
    RunFrames(c.frames);
    EXPECT_EQ(Count(emitter), c.expected);
    Destroy(emitter.gameObject());
    DrawFrame();
  }
}

TEST_F(ParticleTest, ParticlesExpireAtTheEndOfTheirLifetime) {
  ParticleEmitter& emitter = MakeEmitter();
  emitter.emissionRate = 60;  // one a frame
  emitter.lifetime = 0.49f;   // gone on its 30th frame (clear of float sums landing on 0.5)
  RunFrames(120);
  // A steady state: one born and one retired each frame.
  EXPECT_EQ(Count(emitter), 30u);
  for (const ParticleEmitter::Particle& particle : emitter.particles()) EXPECT_LT(particle.age, 0.49f);

  // Under the limit again as soon as old ones retire.
  emitter.maxParticles = 30;
  RunFrames(60);
  EXPECT_EQ(Count(emitter), 30u);
}

TEST_F(ParticleTest, StopLetsLiveParticlesFinishAndPlayResumes) {
  ParticleEmitter& emitter = MakeEmitter();
  emitter.emissionRate = 60;
  emitter.lifetime = 0.99f;  // each lives 60 frames
  RunFrames(30);
  ASSERT_EQ(Count(emitter), 30u);

  emitter.Stop();
  EXPECT_FALSE(emitter.isEmitting());
  // At the stop the ages are 0 to 29 frames. After 30 more they are 30 to 59, and 59/60 = 0.983 is
  // still under 0.99. After another 15 they would be 45 to 74, of which 45 to 59 survive: 15
  // particles.
  RunFrames(30);
  EXPECT_EQ(Count(emitter), 30u) << "the live ones stay";
  RunFrames(15);
  EXPECT_EQ(Count(emitter), 15u) << "the older half has lived out its time";
  RunFrames(15);
  EXPECT_EQ(Count(emitter), 0u);

  emitter.Play();
  EXPECT_TRUE(emitter.isEmitting());
  RunFrames(10);
  // Exactly one per frame since Play: the 60 stopped frames are not made up for in a burst.
  EXPECT_EQ(Count(emitter), 10u);
}

TEST_F(ParticleTest, SceneValueOfEmittingDecidesWhetherItStartsEmitting) {
  ParticleEmitter& emitter = MakeEmitter();
  // Set before the first frame and without calling Stop. At this rate 30 frames would otherwise
  // give 30 particles.
  emitter.emitting = false;
  emitter.emissionRate = 60;
  RunFrames(30);
  EXPECT_EQ(Count(emitter), 0u);
}

TEST_F(ParticleTest, ParticlesLeaveAlongTheObjectsFrameAndFall) {
  ParticleEmitter& emitter = MakeEmitter({1, 2, 0});
  emitter.transform().SetRotation(AngleAxis(90, {0, 0, 1}));
  emitter.emissionRate = 60;
  emitter.direction = 0;  // the object's +x, world +y once turned
  emitter.startSpeed = 3;
  // One frame at 60/s gives exactly one particle.
  DrawFrame();
  emitter.Stop();
  ASSERT_EQ(Count(emitter), 1u);
  // This reference is held across the frames below. That works because the emitter is stopped and
  // the lifetime is 100 s, so the list neither grows nor shrinks meanwhile.
  const ParticleEmitter::Particle& first = emitter.particles().front();
  EXPECT_NEAR(first.velocity.x, 0, 1e-5f);
  EXPECT_NEAR(first.velocity.y, 3, 1e-5f);

  RunFrames(60);
  EXPECT_NEAR(first.position.x, 1, 1e-4f);
  // One second at speed 3 from y = 2 ends at y = 5, with no gravity pulling yet.
  EXPECT_NEAR(first.position.y, 5, 1e-3f);

  // Gravity is read while particles fly, so it acts on one already born: after a second, 3 − 19.62
  // = −16.62.
  emitter.gravityScale = 2;
  RunFrames(60);
  EXPECT_NEAR(first.velocity.y, 3 - 2 * 9.81f, 1e-3f);
}

TEST_F(ParticleTest, SizeAndColourBlendOverTheLifetime) {
  ParticleEmitter& emitter = MakeEmitter();
  emitter.lifetime = 2;
  emitter.startSize = 1;
  emitter.endSize = 3;
  emitter.startColor = {1, 0, 0, 1};
  emitter.endColor = {0, 0, 1, 0};
  // A hand-made particle is enough, with no frame run: the blend depends on its age and the
  // emitter's fields. Age 0.5 of 2 is a quarter of the way, so size is 1 + 0.25 × 2 = 1.5 and
  // alpha 1 − 0.25 = 0.75.
  ParticleEmitter::Particle particle;
  particle.age = 0.5f;
  EXPECT_FLOAT_EQ(emitter.SizeOf(particle), 1.5f);
  EXPECT_EQ(emitter.ColorOf(particle), (Color{0.75f, 0, 0.25f, 0.75f}));
  particle.age = 2;
  EXPECT_FLOAT_EQ(emitter.SizeOf(particle), 3);
  EXPECT_EQ(emitter.ColorOf(particle), emitter.endColor);
}

TEST_F(ParticleTest, SpreadRepeatsWithTheSameSeedAndStaysInsideItsFan) {
  const auto headings = [&] {
    // Reseeding at the start of both runs makes them draw the same random numbers; without it the
    // second run would continue the sequence.
    Random::Seed(7);
    ParticleEmitter& emitter = MakeEmitter();
    emitter.emissionRate = 60;
    emitter.startSpeed = 1;
    emitter.direction = 90;
    emitter.spread = 40;
    RunFrames(30);
    std::vector<Vec3> velocities;
    // Velocities are copied out because the emitter is destroyed before the lambda returns.
    for (const ParticleEmitter::Particle& particle : emitter.particles()) velocities.push_back(particle.velocity);
    Destroy(emitter.gameObject());
    DrawFrame();
    return velocities;
  };
  const std::vector<Vec3> first = headings();
  EXPECT_EQ(first, headings());
  ASSERT_EQ(first.size(), 30u);
  // Particles that all went straight up would also pass the fan check, so at least one must
  // visibly lean sideways.
  bool fanned = false;
  for (const Vec3& velocity : first) {
    // The spread of 40 is the whole fan, 20° to either side. At speed 1, y is the cosine of the
    // lean, so it is at least about 0.94.
    EXPECT_GE(velocity.y, std::cos(glm::radians(20.0f)) - 1e-5f);  // within 20° of straight up
    fanned = fanned || std::abs(velocity.x) > 0.05f;
  }
  EXPECT_TRUE(fanned);
}

TEST_F(ParticleTest, LocalParticlesTravelWithTheObjectAndWorldOnesStayBehind) {
  ParticleEmitter& local = MakeEmitter();
  local.worldSpace = false;
  ParticleEmitter& world = MakeEmitter();
  for (ParticleEmitter* emitter : {&local, &world}) emitter->emissionRate = 60;
  // Both particles are born at the origin before the objects move, and Stop keeps later ones from
  // appearing at the new place.
  DrawFrame();
  local.Stop();
  world.Stop();
  local.transform().SetPosition({2, 0, 0});
  world.transform().SetPosition({2, 0, 0});
  MakeCamera();
  // Size and colour are set after birth and still show, because they are worked out from the
  // emitter's current fields.
  local.startSize = world.startSize = local.endSize = world.endSize = 1;
  local.startColor = local.endColor = kRedColor;
  world.startColor = world.endColor = kBlueColor;
  DrawFrame();
  EXPECT_TRUE(Near(At({2, 0}), kRed));
  EXPECT_TRUE(Near(At({0, 0}), kBlue));
}

TEST_F(ParticleTest, DotsAreDrawnHeadlessFadingOutWithTheirTint) {
  MakeCamera();
  ParticleEmitter& emitter = MakeEmitter({-2, 1, 0});
  emitter.emissionRate = 60;
  emitter.lifetime = 1;
  emitter.startSize = emitter.endSize = 2;
  emitter.startColor = kRedColor;
  emitter.endColor = {1, 0, 0, 0};
  DrawFrame();
  emitter.Stop();
  DrawFrame();
  // At age 1/60 the alpha is 59/60, giving about 251 over black.
  EXPECT_TRUE(Near(At({-2, 1}), {252, 0, 0}, 3));  // one frame into its second
  EXPECT_TRUE(Near(At({-2, 1.9f}), {252, 0, 0}, 3));
  // The dot has radius 1. This point is 0.8 off on both axes, about 1.13 from the centre: outside
  // the circle yet inside its square.
  EXPECT_TRUE(Near(At({-1.2f, 1.8f}), kBlack)) << "round, not square";
  EXPECT_TRUE(Near(At({2, 1}), kBlack));

  RunFrames(29);  // half its life
  EXPECT_TRUE(Near(At({-2, 1}), {128, 0, 0}, 3));
  // That makes 61 frames of age, past the lifetime of 60.
  RunFrames(31);
  EXPECT_TRUE(Near(At({-2, 1}), kBlack));
}

TEST_F(ParticleTest, ParticlesSortWithSpritesAndGoOverThemAtEqualOrder) {
  MakeCamera();
  SpriteRenderer& sprite = MakeSprite("Panel", {0, 0, 0}, {4, 4}, kBlueColor);
  ParticleEmitter& emitter = MakeEmitter();
  emitter.emissionRate = 60;
  emitter.startSize = emitter.endSize = 1;
  emitter.startColor = emitter.endColor = kRedColor;
  DrawFrame();
  EXPECT_TRUE(Near(At({0, 0}), kRed));
  sprite.sortingOrder = 1;
  DrawFrame();
  EXPECT_TRUE(Near(At({0, 0}), kBlue));
  emitter.sortingLayer = "Foreground";
  DrawFrame();
  EXPECT_TRUE(Near(At({0, 0}), kRed));
  // Disabling hides particles that are still alive, so the sprite shows again.
  emitter.SetEnabled(false);
  DrawFrame();
  EXPECT_TRUE(Near(At({0, 0}), kBlue));
}

class ParticleImageTest : public ImageRenderTest {};

TEST_F(ParticleImageTest, ImagesTurnWithTheObject) {
  MakeCamera();
  GameObject& object = GameObject::Create("Emitter");
  object.transform().SetRotation(AngleAxis(90, {0, 0, 1}));
  ParticleEmitter& emitter = object.AddComponent<ParticleEmitter>();
  emitter.sprite = kQuadrants;
  emitter.startSpeed = 0;
  emitter.emissionRate = 60;
  // A size of 4 reaches 2 units each way, so the points at ±1 are quadrant centres and 2.5 lies
  // outside.
  emitter.startSize = emitter.endSize = 4;
  emitter.startColor = emitter.endColor = {1, 1, 1, 1};
  DrawFrame();
  // Turned a quarter left: the image's top-left (red) quadrant is now bottom-left.
  EXPECT_TRUE(Near(At({-1, -1}), kRed));
  EXPECT_TRUE(Near(At({-1, 1}), kGreen));
  EXPECT_TRUE(Near(At({1, -1}), kBlue));
  EXPECT_TRUE(Near(At({1, 1}), kWhite));
  EXPECT_TRUE(Near(At({2.5f, 0}), kBlack));
}

TEST_F(ParticleImageTest, SceneFilesSetTheFieldsByName) {
  const auto objects = runtime.loader().BuildFromText(R"({"objects": [
    {"name": "Jet", "components": [{"type": "ParticleEmitter", "fields": {
      "sprite": "vehicle/thruster_flame.svg", "emissionRate": 40, "lifetime": 0.25, "startSpeed": 6,
      "direction": 180, "spread": 12, "startSize": 0.5, "endSize": 0.1, "startColor": [1, 0.8, 0.4, 1],
      "endColor": [1, 0.2, 0, 0], "gravityScale": 0.5, "maxParticles": 20, "worldSpace": false,
      "emitting": false, "sortingLayer": "Vehicle", "sortingOrder": -1}}]}
  ]})",
                                                      "particles.json");
  ASSERT_EQ(objects.size(), 1u);
  const ParticleEmitter* jet = objects[0]->GetComponent<ParticleEmitter>();
  ASSERT_NE(jet, nullptr);
  EXPECT_EQ(jet->sprite, "vehicle/thruster_flame.svg");
  EXPECT_FLOAT_EQ(jet->emissionRate, 40);
  EXPECT_FLOAT_EQ(jet->lifetime, 0.25f);
  EXPECT_FLOAT_EQ(jet->startSpeed, 6);
  EXPECT_FLOAT_EQ(jet->direction, 180);
  EXPECT_FLOAT_EQ(jet->spread, 12);
  EXPECT_FLOAT_EQ(jet->startSize, 0.5f);
  EXPECT_FLOAT_EQ(jet->endSize, 0.1f);
  EXPECT_EQ(jet->startColor, (Color{1, 0.8f, 0.4f, 1}));
  EXPECT_EQ(jet->endColor, (Color{1, 0.2f, 0, 0}));
  EXPECT_FLOAT_EQ(jet->gravityScale, 0.5f);
  EXPECT_EQ(jet->maxParticles, 20);
  EXPECT_FALSE(jet->worldSpace);
  // No frame has run yet, so the loaded field alone must already decide this.
  EXPECT_FALSE(jet->isEmitting());
  EXPECT_EQ(jet->sortingLayer, "Vehicle");
  EXPECT_EQ(jet->sortingOrder, -1);
}

}  // namespace
}  // namespace cr::testing
