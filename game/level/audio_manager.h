#pragma once
#include "engine/core/component.h"

namespace cr {

/// The music object on the object named "AudioManager": menu, calm and action tracks.
class AudioManager : public Component {
 public:
  enum class trackTypes : int { Menu = 0, InGameCalm = 1, InGameAction = 2 };
  trackTypes nextTrack = trackTypes::Menu;

  void MissionStart() { nextTrack = trackTypes::InGameCalm; }
  void MissionEnteredActionMode() { nextTrack = trackTypes::InGameAction; }
  void MissionExitedActionMode() { nextTrack = trackTypes::InGameCalm; }
};

}  // namespace cr
