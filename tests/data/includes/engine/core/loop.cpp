#include "engine/core/loop.h"

#include "engine/math/types.h"
#include "engine/render/camera.h"
#include "game/level/game_manager.h"
