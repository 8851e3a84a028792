#pragma once
#include <string>

#include "engine/core/component.h"
#include "game/common/local_player.h"

namespace cr {

class ConfigJson;

/// The first scene's controller: fetches the remote configuration (5 s at most), counts the
/// launch, makes sure a progress record exists and moves on to the intro or the main menu.
class StartSceneContorller : public Component {
 public:
  CR_COMPONENT(StartSceneContorller, Component);

  static constexpr float kConfigTimeout = 5.0f;
  static constexpr const char* kConfigPath = "/quosten/playerconfig.php";

  // Scene fields.
  ObjectRef<GameObject> gameLocalization;

  // Run-time state.
  LocalPlayer player;
  bool didTimeout = false;

  void OnCreate() override;
  void OnUpdate() override;

  Routine GetConfig();
  void LoadConfig() { StartRoutine(GetConfig()); }
  void configReceived(const ConfigJson& aConfig);
  void PrepareNextScene();

  /// The configuration address for a host setting; empty when no host is set.
  static std::string ConfigUrl(const std::string& host);
};

}  // namespace cr
