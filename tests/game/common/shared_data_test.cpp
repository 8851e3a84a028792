/*
 * Checks the store that carries a level's result between scenes. Values go into separate tables by
 * type; an add refuses a key its table already has, and a read refuses a missing one. A writer
 * therefore calls ClearData before it adds, and that call also destroys the game objects held.
 */
#include "game/common/shared_data.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "game_fixture.h"

namespace cr::testing {
namespace {

class SharedDataTest : public GameTest {
 protected:
  SharedData& data = GameObject::Create("SharedData").AddComponent<SharedData>();

  void StoreResult(const std::string& reason) {
    // Adds refuse a key already in its table, so a second result in a row would throw here without
    // the clear.
    data.ClearData();
    data.addFloatData("time", 12.5f);
    data.addStringData("level", "3");
    data.addIntData("cookies", 2);
    data.addStringData("endReason", reason);
  }
};

TEST_F(SharedDataTest, AddsRefuseDuplicatesAndGetsRefuseMissingKeys) {
  data.addIntData("level", 3);
  data.addStringData("level", "3");  // another table: no conflict
  EXPECT_THROW(data.addIntData("level", 4), std::invalid_argument);
  EXPECT_EQ(data.GetInt("level"), 3);
  EXPECT_EQ(data.GetString("level"), "3");
  EXPECT_THROW(data.GetFloat("time"), std::out_of_range);
  EXPECT_THROW(data.GetObject("x"), std::out_of_range);
}

TEST_F(SharedDataTest, EachWriterClearsFirstSoEndingsInARowSucceed) {
  StoreResult("quit");
  StoreResult("gameOver");
  EXPECT_EQ(data.GetString("endReason"), "gameOver");
  data.ClearData();
  EXPECT_THROW(data.GetFloat("time"), std::out_of_range);
}

TEST_F(SharedDataTest, ClearingDestroysTheHeldObjects) {
  GameObject& kept = GameObject::Create("kept");
  data.addObjectData("kept", kept);
  EXPECT_EQ(data.GetObject("kept"), &kept);
  // The object itself goes, not just the entry for it, so `kept` dangles from here on.
  data.ClearData();
  EXPECT_EQ(GameObject::Find("kept"), nullptr);
}

TEST_F(SharedDataTest, ContentsSurviveSingleAndAdditiveLoads) {
  StoreResult("gameOver");
  GameObject& held = GameObject::Create("held");
  data.addObjectData("held", held);
  // A single load drops the old scene's objects; `held` must outlive it because the store holds
  // it.
  runtime->LoadScene("MainMenu");
  runtime->LoadScene("IntroScene", LoadSceneMode::Additive);
  EXPECT_EQ(data.GetInt("cookies"), 2);
  EXPECT_EQ(GameObject::Find("held"), &held);
}

}  // namespace
}  // namespace cr::testing
