#include "app/level_result_reporter.h"

#include <cstdio>

#include "engine/core/game_object.h"
#include "game/common/shared_data.h"

namespace cr {
namespace {

template <class Map>
auto ValueOr(const Map& map, const std::string& key, typename Map::mapped_type otherwise) {
  const auto found = map.find(key);
  return found != map.end() ? found->second : otherwise;
}

}  // namespace

bool LevelResultReporter::Check() {
  // Looked up again only when the one found is gone or put away: a walk through every object on
  // every frame costs a replay a few per cent.
  SharedData* data = data_.Get();
  if (!data || !data->gameObject().activeInHierarchy() || !data->gameObject().CompareTag("SharedData")) {
    GameObject* holder = GameObject::FindWithTag("SharedData");
    data = holder ? holder->GetComponent<SharedData>() : nullptr;
    data_.Reset(data);
  }
  if (!data || !data->stringData.contains("endReason")) return false;
  const Result result{ValueOr(data->stringData, "level", "?"), data->stringData.at("endReason"),
                      ValueOr(data->floatData, "time", 0.0f), ValueOr(data->intData, "steps", 0),
                      ValueOr(data->intData, "cookies", 0)};
  char line[160];
  std::snprintf(line, sizeof line, "level %s result: %s, time %.2f s, cookies %d", result.level.c_str(),
                result.endReason.c_str(), result.time, result.cookies);
  if (lastLine_ == line) return false;
  lastLine_ = line;
  last_ = result;
  std::printf("%s\n", line);
  std::fflush(stdout);
  return true;
}

}  // namespace cr
