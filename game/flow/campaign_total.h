#pragma once
#include "engine/core/component.h"

namespace cr {

class Text;

/// The map's campaign record: the sum of the levels' best times and how many of them earn gold.
/// Its object hides until a level has a best time.
class CampaignTotal : public Component {
 public:
  CR_COMPONENT(CampaignTotal, Component);

  // Scene fields.
  /// "Total 12:03.50" and "3/12".
  ObjectRef<Text> totalLabel;
  ObjectRef<Text> goldLabel;

  // Run-time state.
  int totalSteps = 0;
  int timedLevels = 0;
  int golds = 0;

  void OnStart() override;
  /// Adds the records up as the progress store holds them now.
  void Show();
};

}  // namespace cr
