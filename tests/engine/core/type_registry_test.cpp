// Registration: bases come in with the types built on them, and asset fields carry their kind.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/type_registry.h"

namespace cr {
namespace {

class Vessel : public Component {
 public:
  CR_COMPONENT(Vessel, Component);
  float capacity = 1;
  void Fill() {}
};

class Jug : public Vessel {
 public:
  CR_COMPONENT(Jug, Vessel);
  std::string label;
  std::vector<std::string> pourSounds;
};

void Vessel::Bind(TypeBuilder<Vessel>& type) {
  CR_FIELDS(type, capacity);
  CR_METHODS(type, Fill);
}

// Binds just the fields Jug adds; capacity and Fill are found through the base type. A list of
// strings carries an asset kind as a single string does.
void Jug::Bind(TypeBuilder<Jug>& type) {
  CR_ASSET_FIELDS(type, Art, label);
  CR_ASSET_FIELDS(type, Sound, pourSounds);
}

TEST(TypeRegistry, AddingADerivedTypeRegistersItsBaseFirst) {
  TypeRegistry registry;
  registry.Add<Jug>();
  // Nobody added Vessel by name, so its entry can only come from adding Jug.
  const TypeInfo* vessel = registry.Find("Vessel");
  const TypeInfo* jug = registry.Find("Jug");
  ASSERT_NE(vessel, nullptr);
  ASSERT_NE(jug, nullptr);
  EXPECT_EQ(jug->Base(), vessel);
  EXPECT_NE(jug->FindField("capacity"), nullptr);
  EXPECT_NE(jug->FindMethod("Fill"), nullptr);
  registry.Add<Vessel>();
  // A second entry would leave jug->Base() pointing at another TypeInfo than the one Find returns.
  EXPECT_EQ(registry.Find("Vessel"), vessel) << "adding the base again is harmless";
  EXPECT_EQ(registry.Types().size(), 2u);
}

TEST(TypeRegistry, AGroupLabelsTheTypeAndTheTypesBuiltOnIt) {
  TypeRegistry registry;
  registry.Add<Vessel>("container");
  // Added without a group, so the label has to come from Vessel.
  registry.Add<Jug>();
  EXPECT_TRUE(registry.Find("Vessel")->InGroup("container"));
  EXPECT_TRUE(registry.Find("Jug")->InGroup("container"));
  EXPECT_FALSE(registry.Find("Jug")->InGroup("tool"));
  // Having no group of its own does not make a type a member of the group with the empty name.
  EXPECT_FALSE(registry.Find("Jug")->InGroup(""));
}

TEST(TypeRegistry, AssetFieldsCarryTheirKind) {
  TypeRegistry registry;
  registry.Add<Jug>();
  const TypeInfo& jug = *registry.Find("Jug");
  EXPECT_EQ(jug.FindField("label")->asset, AssetKind::Art);
  EXPECT_EQ(jug.FindField("pourSounds")->asset, AssetKind::Sound);
  // Bound with CR_FIELDS, which states no kind, and reached through the base.
  EXPECT_EQ(jug.FindField("capacity")->asset, AssetKind::None);
}

}  // namespace
}  // namespace cr
