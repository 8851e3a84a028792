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

  void OnEnable() override;
  void OnDisable() override;

 private:
  void Apply() const;

  Localisation::ListenerId listener_ = 0;
};

}  // namespace cr
