#include "app/level_result_reporter.h"

#include <cstdio>

#include "engine/core/game_object.h"
#include "game/common/shared_data.h"

namespace cr {

bool LevelResultReporter::Check() {
  GameObject* holder = GameObject::FindWithTag("SharedData");
  SharedData* data = holder ? holder->GetComponent<SharedData>() : nullptr;
  if (!data || !data->stringData.contains("endReason")) return false;
  char line[160];
  std::snprintf(line, sizeof line, "level %s result: %s, time %.2f s, cookies %d",
                data->stringData.count("level") ? data->stringData.at("level").c_str() : "?",
                data->stringData.at("endReason").c_str(),
                data->floatData.count("time") ? data->floatData.at("time") : 0.0f,
                data->intData.count("cookies") ? data->intData.at("cookies") : 0);
  if (last_ == line) return false;
  last_ = line;
  std::printf("%s\n", line);
  std::fflush(stdout);
  return true;
}

}  // namespace cr
