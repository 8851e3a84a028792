#include "game/level/blocks.h"

#include <SDL.h>
#include <string>
#include "engine/core/type_registry.h"

#include "game/vehicle/drive.h"
