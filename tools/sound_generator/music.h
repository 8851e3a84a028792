#pragma once
#include "tools/sound_generator/signal.h"

namespace cr::sound {

/// The music's rate: lower than the effects' to keep the files small; all three variants share it.
inline constexpr int kMusicRate = 22050;

/// One piece in three arrangements of exactly the same length, tempo and chords, so the game can
/// switch between them at the same offset. Each is a seamless loop.
struct Music {
  Signal menu;    // soft pads and the melody
  Signal calm;    // the same, with a light groove: shaker, soft kick, rim and bass
  Signal action;  // the same, with full drums and a driving bass
};

/// Renders all three; they share one master gain, so the parts they have in common are
/// identical and a switch changes nothing but the added layers.
Music ComposeMusic();

}  // namespace cr::sound
