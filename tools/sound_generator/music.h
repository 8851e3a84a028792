#pragma once
#include "tools/sound_generator/stereo_signal.h"

namespace cr::sound {

/// The music's rate; all three variants share it.
inline constexpr int kMusicRate = 44100;

/// One piece in three arrangements of exactly the same length, tempo and chords, so the game can
/// switch between them at the same offset. Each is a seamless stereo loop.
struct Music {
  StereoSignal menu;    // pads, the tune, a bell arpeggio and a slow bass
  StereoSignal calm;    // the same tune over a light groove: shaker, soft kick, rim, a walking bass
  StereoSignal action;  // the same tune over full drums, a driving bass and a sixteenth-note arpeggio
};

/// Renders all three; they share one master gain, so the parts they have in common are
/// identical and a switch changes nothing but the layers around the tune.
Music ComposeMusic();

}  // namespace cr::sound
