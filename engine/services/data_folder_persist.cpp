#include "engine/services/data_folder.h"

namespace cr {

void DataFolder::Persist() {}

}  // namespace cr
