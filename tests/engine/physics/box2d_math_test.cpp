// Box2D is the one library whose arithmetic a recorded run depends on. On the desktop it is Debian's
// shared library, which calls sinf, cosf and sincosf through the dynamic linker: those calls must land
// on the program's portable functions (engine/math/libm_names.cpp), not on glibc's, or a run recorded
// here would play differently in the browser. This reaches into Box2D itself to see its own code's
// results.
#include <box2d/b2_body.h>
#include <box2d/b2_world.h>
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>

#include "engine/math/portable_math.h"

namespace cr::testing {
namespace {

bool SameBits(float a, float b) { return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b); }

TEST(Box2DMath, TheLibraryTurnsItsBodiesWithThePortableSineAndCosine) {
  using Unary = float(float);
  auto* glibcSin = reinterpret_cast<Unary*>(dlsym(RTLD_NEXT, "sinf"));
  auto* glibcCos = reinterpret_cast<Unary*>(dlsym(RTLD_NEXT, "cosf"));
  ASSERT_TRUE(glibcSin && glibcCos);
  b2World world(b2Vec2(0.0f, 0.0f));
  b2BodyDef definition;
  definition.type = b2_dynamicBody;
  b2Body* body = world.CreateBody(&definition);
  int telling = 0;  // angles where the C library's value is another
  for (float angle = -400.0f; angle < 400.0f; angle += 0.0173f) {
    body->SetTransform(b2Vec2(0.0f, 0.0f), angle);  // compiled into the library: b2Rot::Set
    const b2Rot& turn = body->GetTransform().q;
    ASSERT_TRUE(SameBits(turn.s, portable::Sin(angle)) && SameBits(turn.c, portable::Cos(angle))) << angle;
    telling += !SameBits(glibcSin(angle), turn.s) || !SameBits(glibcCos(angle), turn.c);
  }
  EXPECT_GT(telling, 10) << "too few angles where the C library differs to tell the two apart";
  // A step turns the body inside the library as well.
  body->SetAngularVelocity(3.0f);
  for (int step = 0; step < 120; ++step) {
    world.Step(1.0f / 60.0f, 8, 3);
    const b2Rot& turn = body->GetTransform().q;
    ASSERT_TRUE(SameBits(turn.s, portable::Sin(body->GetAngle())) && SameBits(turn.c, portable::Cos(body->GetAngle())));
  }
}

}  // namespace
}  // namespace cr::testing
