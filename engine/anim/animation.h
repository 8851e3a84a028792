#pragma once
#include <string>

#include "engine/anim/clip_player.h"
#include "engine/core/component.h"

namespace cr {

/// Plays a single AnimationClip on its object. Scene fields: `clip` (asset name, assets/anim/<clip>.json)
/// and `playAutomatically` (true).
class Animation : public Component {
 public:
  CR_COMPONENT(Animation, Component);

  // Scene fields.
  std::string clip;
  /// Plays the clip each time the component is enabled.
  bool playAutomatically = true;

  void OnEnable() override;
  /// Moves the clip on by the frame time, writing its curves and calling its events.
  void OnUpdate() override;

  /// Plays `clip` from its start (again, when it is playing); it loops when the clip does. Nothing
  /// plays when the clip cannot be loaded (the reason is logged).
  void Play();
  /// Stops where it is; the pose it reached stays.
  void Stop();
  /// From Play until Stop or the end of a non-looping clip.
  bool isPlaying() const { return player_.playing(); }
  /// Seconds since Play.
  float time() const { return static_cast<float>(player_.time()); }
  /// Holds the clip where it is, events and all, until released; a held clip still counts as playing.
  void SetHeld(bool held) { held_ = held; }

 private:
  ClipPlayer player_;
  bool held_ = false;
};

}  // namespace cr
