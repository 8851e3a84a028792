#pragma once

#include "tools/sound_generator/signal.h"

namespace cr::sound {

/// The intro comic's sounds: the blast that wrecks the rocket, the rover's horn, and the short
/// tune the comic opens with.
Signal Explosion();
Signal Horn();
Signal IntroMusic();

}  // namespace cr::sound
