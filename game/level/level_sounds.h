#pragma once
#include <vector>

#include "engine/core/object.h"

namespace cr {

class AudioSource;

/// The level's own sounds held still while the game is paused: the vehicle's engine, thrusters,
/// mechanisms and meteors stop where they are and go on from there. The music and the sounds of
/// the user interface (sources inside a canvas) keep playing.
class LevelSounds {
 public:
  void Pause();
  void Resume();

 private:
  std::vector<ObjectRef<AudioSource>> paused_;
};

}  // namespace cr
