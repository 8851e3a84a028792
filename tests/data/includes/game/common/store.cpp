#include "game/common/store.h"
#include "game/vehicle/drive.h"
