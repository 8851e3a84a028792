/*
 * Builds small chains of parent and child transforms and checks the world position, rotation and
 * scale read back from them against values worked out by hand. Local setters place a transform
 * within its parent, SetPosition is turned back into a local position, and SetParent keeps either
 * the world pose or the local values. Turns are about z alone, so each expected value can be
 * followed on paper.
 */
#include <gtest/gtest.h>

#include "core_fixture.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/math/quaternions.h"

namespace cr::testing {
namespace {

class TransformTest : public CoreTest {};

// Rotations go through float arithmetic, so a quarter turn may miss the exact numbers by a little.
void ExpectNear(Vec3 actual, Vec3 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
  EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

Quat RotZ(float degrees) { return QuatFromEulerDegrees({0, 0, degrees}); }

TEST_F(TransformTest, ChildWorldPoseComposesParentTranslationRotationAndScale) {
  Transform& parent = GameObject::Create("parent").transform();
  Transform& child = GameObject::Create("child").transform();
  parent.SetLocalPosition({10, 0, 0});
  parent.SetLocalRotation(RotZ(90));
  parent.SetLocalScale({2, 2, 1});
  child.SetParent(&parent, false);
  child.SetLocalPosition({1, 0, 0});
  child.SetLocalRotation(RotZ(45));

  // Scale comes first, then rotation, then translation: (1, 0) doubles to (2, 0), turns by 90
  // degrees to (0, 2) and moves to (10, 2).
  ExpectNear(child.position(), {10, 2, 0});
  EXPECT_NEAR(ZAngleDegrees(child.rotation()), 135, 1e-3);
  ExpectNear(child.lossyScale(), {2, 2, 1});
  ExpectNear(child.right(), {-0.70711f, 0.70711f, 0});
  ExpectNear(parent.InverseTransformPoint(child.position()), {1, 0, 0});

  // The way back undoes this in reverse: (10, -4) less (10, 0) is (0, -4), which turned by -90
  // degrees is (-4, 0) and halved is (-2, 0).
  child.SetPosition({10, -4, 0});
  ExpectNear(child.localPosition(), {-2, 0, 0});
}

TEST_F(TransformTest, ReparentingKeepsTheWorldPoseOrTheLocalValues) {
  Transform& parent = GameObject::Create("parent").transform();
  parent.SetLocalPosition({5, 5, 0});
  parent.SetLocalRotation(RotZ(30));
  Transform& kept = GameObject::Create("kept").transform();
  Transform& local = GameObject::Create("local").transform();
  kept.SetLocalPosition({1, 2, 0});
  local.SetLocalPosition({1, 2, 0});

  kept.SetParent(&parent, true);
  local.SetParent(&parent, false);
  ExpectNear(kept.position(), {1, 2, 0});
  EXPECT_NEAR(ZAngleDegrees(kept.rotation()), 0, 1e-3);
  ExpectNear(local.localPosition(), {1, 2, 0});
  EXPECT_NEAR(ZAngleDegrees(local.rotation()), 30, 1e-3);

  // With no second argument the world pose is kept; keeping the local values would make the object
  // jump to about (-4.96, -0.6).
  kept.SetParent(nullptr);
  ExpectNear(kept.position(), {1, 2, 0});
  EXPECT_EQ(parent.childCount(), 1);
}

// World poses are kept once read: every change above a transform, after any read, must reach it.
TEST_F(TransformTest, AWorldPoseReadOnceFollowsEveryLaterChangeAboveIt) {
  Transform& root = GameObject::Create("root").transform();
  Transform& middle = GameObject::Create("middle").transform();
  Transform& leaf = GameObject::Create("leaf").transform();
  middle.SetParent(&root, false);
  leaf.SetParent(&middle, false);
  leaf.SetLocalPosition({1, 0, 0});
  ExpectNear(leaf.position(), {1, 0, 0});

  root.SetLocalPosition({10, 0, 0});
  ExpectNear(leaf.position(), {11, 0, 0});
  root.SetLocalRotation(RotZ(90));
  ExpectNear(leaf.position(), {10, 1, 0});
  EXPECT_NEAR(ZAngleDegrees(leaf.rotation()), 90, 1e-3);
  middle.SetLocalScale({3, 3, 1});
  // Middle's scale acts before root's turn: (1, 0) grows to (3, 0), turns to (0, 3) and lands on
  // (10, 3).
  ExpectNear(leaf.position(), {10, 3, 0});
  ExpectNear(leaf.lossyScale(), {3, 3, 1});
  // Two changes in a row before a read: the second reaches the leaf too.
  root.SetPosition({0, 0, 0});
  middle.SetLocalPosition({0, 2, 0});
  // Root is still turned by 90 degrees, so middle's (0, 2) becomes (-2, 0) and is added to the
  // leaf's (0, 3).
  ExpectNear(leaf.position(), {-2, 3, 0});

  // Moved out from under the chain, then under another parent.
  leaf.SetParent(nullptr, false);
  ExpectNear(leaf.position(), {1, 0, 0});
  Transform& other = GameObject::Create("other").transform();
  other.SetLocalPosition({0, 5, 0});
  leaf.SetParent(&other, false);
  ExpectNear(leaf.position(), {1, 5, 0});
  other.SetEulerAngles({0, 0, 180});
  ExpectNear(leaf.position(), {-1, 5, 0});
}

TEST_F(TransformTest, ParentingIntoItsOwnSubtreeIsRefused) {
  LogCapture log;
  Transform& a = GameObject::Create("a").transform();
  Transform& b = GameObject::Create("b").transform();
  b.SetParent(&a);
  // This would close a loop in which a walk up the parents never ends, so the call leaves the
  // parent as it was and logs why.
  a.SetParent(&b);
  EXPECT_EQ(a.parent(), nullptr);
  EXPECT_TRUE(log.Contains("descendants"));
  a.SetParent(&a);
  EXPECT_EQ(a.parent(), nullptr);
}

TEST_F(TransformTest, FindWalksAPathOfNames) {
  Transform& root = GameObject::Create("root").transform();
  Transform& body = GameObject::Create("body").transform();
  Transform& wheel = GameObject::Create("rearWheel").transform();
  body.SetParent(&root);
  wheel.SetParent(&body);
  EXPECT_EQ(root.Find("body/rearWheel"), &wheel);
  // Each name in a path is matched against direct children, so a grandchild is not found by its
  // bare name, though IsChildOf does accept one.
  EXPECT_EQ(root.Find("rearWheel"), nullptr);
  EXPECT_EQ(wheel.GetSiblingIndex(), 0);
  EXPECT_TRUE(wheel.IsChildOf(root));
}

}  // namespace
}  // namespace cr::testing
