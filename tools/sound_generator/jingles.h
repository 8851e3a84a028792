#pragma once
#include "tools/sound_generator/signal.h"

namespace cr::sound {

/// The results screen's fanfares, in the music's key (C major).
/// A rising arpeggio of bells and lead that lands on a bright chord.
Signal WinJingle();
/// A sinking, slightly sad "wah-wah" that ends on a low, soft note.
Signal LossJingle();

}  // namespace cr::sound
