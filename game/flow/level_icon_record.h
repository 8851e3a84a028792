#pragma once
#include "engine/core/component.h"

namespace cr {

class Image;
class Text;

/// Under a level's icon on the map: the medal the level's best time earns and that time. Its
/// object hides while the level has no best time.
class LevelIconRecord : public Component {
 public:
  CR_COMPONENT(LevelIconRecord, Component);

  // Scene fields.
  int level = 0;
  ObjectRef<Image> medalImage;
  ObjectRef<Text> bestTimeLabel;

  void OnStart() override;
  /// Shows the level's record as the progress store holds it now.
  void Show();
};

}  // namespace cr
