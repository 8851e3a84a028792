/*
 * Keeps keyed values in separate tables so that one scene can leave them for the next. Insert and
 * Lookup carry the shared rule for the three maps: a duplicate or missing key throws. Objects sit
 * in a vector instead, which keeps insertion order but needs its own key searches. ClearData must
 * run before the same keys can be added again.
 */
#include "game/common/shared_data.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/type_registry.h"

namespace cr {
namespace {

[[noreturn]] void Duplicate(const std::string& key) {
  throw std::invalid_argument("An item with the same key has already been added: " + key);
}
[[noreturn]] void Missing(const std::string& key) {
  throw std::out_of_range("The given key was not present in the dictionary: " + key);
}

template <class Table, class Value>
void Insert(Table& table, const std::string& key, const Value& value) {
  // emplace leaves an existing entry untouched, so the old value survives the throw.
  if (!table.emplace(key, value).second) Duplicate(key);
}

// Returns a reference into the map, which GetString passes on; it is valid only until ClearData
// empties the table.
template <class Table>
const typename Table::mapped_type& Lookup(const Table& table, const std::string& key) {
  auto it = table.find(key);
  if (it == table.end()) Missing(key);
  return it->second;
}

}  // namespace

void SharedData::OnCreate() {
  // A discarded copy stops here, before it is marked to outlive its scene.
  if (Runtime::Current().DiscardSecondCopy(*this)) return;
  DontDestroyOnLoad(gameObject());
  ClearData();
}

void SharedData::ClearData() {
  intData.clear();
  stringData.clear();
  floatData.clear();
  // The list is moved out first, so the member is already empty while the objects are destroyed.
  // The clear() that follows is needed because a moved-from vector has unspecified contents.
  auto objects = std::move(gameObjectData);
  gameObjectData.clear();
  for (auto& [key, object] : objects)
    if (object) Destroy(*object);
}

void SharedData::addIntData(const std::string& key, int value) { Insert(intData, key, value); }
void SharedData::addFloatData(const std::string& key, float value) { Insert(floatData, key, value); }
void SharedData::addStringData(const std::string& key, const std::string& value) { Insert(stringData, key, value); }

void SharedData::addObjectData(const std::string& key, GameObject& value) {
  DontDestroyOnLoad(value);
  const bool present =
      std::any_of(gameObjectData.begin(), gameObjectData.end(), [&](const auto& entry) { return entry.first == key; });
  if (present) Duplicate(key);
  gameObjectData.emplace_back(key, ObjectRef<GameObject>(value));
}

int SharedData::GetInt(const std::string& key) const { return Lookup(intData, key); }
float SharedData::GetFloat(const std::string& key) const { return Lookup(floatData, key); }
const std::string& SharedData::GetString(const std::string& key) const { return Lookup(stringData, key); }

GameObject* SharedData::GetObject(const std::string& key) const {
  for (const auto& [name, object] : gameObjectData)
    if (name == key) return object.Get();
  Missing(key);
}

void SharedData::Bind(TypeBuilder<SharedData>& /*type*/) {}

}  // namespace cr
