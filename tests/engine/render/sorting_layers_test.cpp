/*
 * Checks how a list of layer names becomes sorting positions. The list is static and shared by all
 * tests in the process, so the fixture resets it after each one. A name's position is its index in
 * the list, and an unknown name takes the index of Default.
 */
#include "engine/render/sorting_layers.h"

#include <gtest/gtest.h>

namespace cr {
namespace {

class SortingLayersTest : public ::testing::Test {
 protected:
  ~SortingLayersTest() override { SortingLayers::Define({}); }
};

TEST_F(SortingLayersTest, StartsWithDefaultOnly) {
  EXPECT_EQ(SortingLayers::Names(), std::vector<std::string>{"Default"});
  EXPECT_EQ(SortingLayers::Order("Default"), 0);
  EXPECT_EQ(SortingLayers::Order("Anything"), 0);
}

TEST_F(SortingLayersTest, DefinedListKeepsItsOrderAndUnknownNamesSortAsDefault) {
  SortingLayers::Define({"Background", "Default", "Vehicle", "Foreground"});
  EXPECT_EQ(SortingLayers::Order("Background"), 0);
  EXPECT_EQ(SortingLayers::Order("Default"), 1);
  EXPECT_EQ(SortingLayers::Order("Vehicle"), 2);
  EXPECT_EQ(SortingLayers::Order("Foreground"), 3);
  EXPECT_EQ(SortingLayers::Order("Nope"), 1);
  EXPECT_EQ(SortingLayers::Order(""), 1);
}

// Putting Default in front moves the others up by one, so Foreground goes from 1 to 2. The
// lower-case name matches nothing and gets Default's 0, not Vehicle's 1.
TEST_F(SortingLayersTest, DefaultIsPutFirstWhenTheListLacksIt) {
  SortingLayers::Define({"Vehicle", "Foreground"});
  EXPECT_EQ(SortingLayers::Names(), (std::vector<std::string>{"Default", "Vehicle", "Foreground"}));
  EXPECT_EQ(SortingLayers::Order("Foreground"), 2);
  EXPECT_EQ(SortingLayers::Order("vehicle"), 0);  // names are case-sensitive
}

}  // namespace
}  // namespace cr
