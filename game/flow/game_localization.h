#pragma once
#include <string>

#include "engine/core/component.h"

namespace cr {

/// The scene object that carries the localisation table. It loads the table (in the language
/// already chosen for the run) unless one is loaded, and survives scene loads; a second copy
/// removes itself.
class GameLocalization : public Component {
 public:
  CR_COMPONENT(GameLocalization, Component);

  // Scene fields.
  /// Table file under the assets folder.
  std::string table = "localisation/strings.json";

  void OnCreate() override;
};

}  // namespace cr
