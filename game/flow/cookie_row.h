#pragma once
#include <string>
#include <vector>

#include "engine/core/component.h"

namespace cr {

class Image;

/// A level's three cookies as pictures: the first `count` show the found cookie, the rest the
/// empty slot. Used by the results screen and by the level icons of the map.
class CookieRow : public Component {
 public:
  CR_COMPONENT(CookieRow, Component);

  std::vector<ObjectRef<Image>> cookieImages;
  std::string collectedCookieSprite = "hud/cookie_full.svg";
  std::string missedCookieSprite = "hud/cookie_empty.svg";

  void Show(int count);
};

}  // namespace cr
