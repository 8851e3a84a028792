#pragma once
#include <SDL_scancode.h>

#include <optional>

#include "engine/input/key_code.h"

namespace cr {

/// The game's key at a keyboard place, matched by position (scancode) so layouts do not move it.
std::optional<KeyCode> KeyAt(SDL_Scancode scancode);
/// The place of a key; SDL_SCANCODE_UNKNOWN for None.
SDL_Scancode ScancodeOf(KeyCode key);

}  // namespace cr
