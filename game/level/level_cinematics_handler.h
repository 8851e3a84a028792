#pragma once
#include <vector>

#include "engine/core/component.h"

namespace cr {

class GameManager;
struct InteractableObjectMetaData;

/// Plays a camera sequence to a switch's object the first time that switch is pressed. Receives
/// the level's switch events; entry i of `targets` belongs to entry i of `triggers`.
class LevelCinematicsHandler : public Component {
 public:
  CR_COMPONENT(LevelCinematicsHandler, Component);

  // Scene fields.
  ObjectRef<GameManager> gameManager;
  std::vector<ObjectRef<GameObject>> triggers;
  std::vector<ObjectRef<GameObject>> targets;

  // Run-time state.
  /// One flag per target: its sequence has played.
  std::vector<bool> triggeredObjects;

  void OnStart() override;
  /// A press (value 1) of a listed switch plays its sequence once; releases and unlisted senders do nothing.
  void DidReceiveTriggerWithParams(const InteractableObjectMetaData& data);
};

}  // namespace cr
