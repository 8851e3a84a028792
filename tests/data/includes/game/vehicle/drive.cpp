#include "game/level/game_manager.h"
#include "game/level/hud.h"
#include "game/mechanisms/lift.h"
