#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/core/component.h"

namespace cr {

/// A key/value store that survives scene loads, one table per value type. Its one job is handing a
/// level's result ("time", "level", "cookies", "endReason", then "steps", the time in fixed steps, and
/// for a finished level "newBest") to the results screen. Adds throw on a key already present, gets
/// on a missing one. A second copy (the start scene loads twice on a first run) removes itself.
class SharedData : public Component {
 public:
  CR_COMPONENT(SharedData, Component);

  // Run-time state.
  std::map<std::string, int> intData;
  std::map<std::string, std::string> stringData;
  std::map<std::string, float> floatData;
  /// Objects kept alive across loads; cleared by destroying them, in insertion order.
  std::vector<std::pair<std::string, ObjectRef<GameObject>>> gameObjectData;

  void OnCreate() override;

  void ClearData();
  void addIntData(const std::string& key, int value);
  void addFloatData(const std::string& key, float value);
  void addStringData(const std::string& key, const std::string& value);
  void addObjectData(const std::string& key, GameObject& value);
  int GetInt(const std::string& key) const;
  float GetFloat(const std::string& key) const;
  const std::string& GetString(const std::string& key) const;
  GameObject* GetObject(const std::string& key) const;
};

}  // namespace cr
