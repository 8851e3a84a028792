/*
 * Sets each slot's sprite by comparing its index with the count. With three slots, a count of 2
 * fills slots 0 and 1 and leaves slot 2 empty.
 */
#include "game/flow/cookie_row.h"

#include "engine/core/game_object.h"
#include "engine/core/type_registry.h"
#include "engine/ui/image.h"

namespace cr {

void CookieRow::Show(int count) {
  for (std::size_t i = 0; i < cookieImages.size(); ++i)
    if (cookieImages[i])
      cookieImages[i]->sprite = static_cast<int>(i) < count ? collectedCookieSprite : missedCookieSprite;
}

void CookieRow::Bind(TypeBuilder<CookieRow>& type) {
  CR_FIELDS(type, cookieImages);
  CR_ASSET_FIELDS(type, Art, collectedCookieSprite, missedCookieSprite);
  CR_METHODS(type, Show);
}

}  // namespace cr
