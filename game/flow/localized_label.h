#pragma once
#include <string>

#include "engine/core/component.h"
#include "engine/services/localisation.h"

namespace cr {

/// Puts the text table's entry for `key` into the Text on its object, and again whenever the
/// language changes or the table is read again.
class LocalizedLabel : public Component {
 public:
  CR_COMPONENT(LocalizedLabel, Component);

  std::string key;
  /// Used instead of `key` on a machine without a touch screen ("Click or press Enter" for "Tap").
  std::string desktopKey;

  void OnEnable() override;
  void OnDisable() override;
  /// The input tells whether there is a touch screen only once it runs.
  void OnUpdate() override;

 private:
  void Apply();

  const std::string& KeyInUse() const;

  Localisation::ListenerId listener_ = 0;
  bool appliedDesktop_ = false;
};

}  // namespace cr
