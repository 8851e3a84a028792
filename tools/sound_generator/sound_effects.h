#pragma once
#include "tools/sound_generator/signal.h"

namespace cr::sound {

/// The rate of every sound effect.
inline constexpr int kEffectRate = 44100;

/// One-second loops: every component repeats a whole number of times a second, and tails and
/// filters wrap around, so each joins itself without a click.
Signal EngineIdle();
Signal EngineRev();
Signal Thruster();

/// One-shots.
Signal CookiePickup();
/// `variant` 1..3.
Signal HeroExcited(int variant);
/// `variant` 1..2.
Signal HeroCollision(int variant);
Signal HeroFinished();
Signal UiClick();
/// A menu opening or closing over the game: a soft two-note chime, down for pause, up for resume.
Signal PauseChime(bool opening);
/// A choice the game refuses (a locked level): a short low double buzz.
Signal Denied();

}  // namespace cr::sound
