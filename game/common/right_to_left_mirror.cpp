/*
 * Flips the direct children of an object left to right when the language becomes a right-to-left
 * one, and back when it stops being so. Enabling applies the current language and then listens for
 * refreshes; mirrored_ remembers which way the children face.
 */
#include "game/common/right_to_left_mirror.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/type_registry.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace cr {
namespace {

TextAnchor OtherSide(TextAnchor anchor) {
  // Relies on the anchors being numbered in rows of three: 5 is column 2 and becomes 3, while 4,
  // in the middle column, stays 4.
  const int index = static_cast<int>(anchor);
  const int column = index % 3;
  return static_cast<TextAnchor>(index - column + (2 - column));
}

}  // namespace

bool RightToLeftMirror::RightToLeft(const std::string& language) { return language == "Arabic"; }

void RightToLeftMirror::OnEnable() {
  Apply();
  listener_ = Localisation::Current().AddRefreshListener([this] { Apply(); });
}

void RightToLeftMirror::OnDisable() {
  // The listener captures `this`, so it must not outlive the component. The children stay as they
  // are, and mirrored_ still describes them at the next OnEnable.
  Localisation::Current().RemoveRefreshListener(listener_);
  listener_ = 0;
}

void RightToLeftMirror::Apply() {
  // Mirroring twice is the identity: flip only when the wanted side differs from the current one.
  if (RightToLeft(Localisation::Current().CurrentLanguage()) == mirrored_) return;
  mirrored_ = !mirrored_;
  MirrorChildrenOf(gameObject());
}

void RightToLeftMirror::MirrorChildrenOf(GameObject& parent) {
  for (Transform* child : parent.transform().children()) {
    GameObject& object = child->gameObject();
    if (UiElement* element = object.GetComponent<UiElement>()) {
      // Reflect the rectangle: anchors about the middle, the pivot with them, the offset negated.
      const Vec2 min = element->anchorMin, max = element->anchorMax;
      // The ends swap as they reflect, hence the copies: 0.1 to 0.3 becomes 0.7 to 0.9.
      element->anchorMin.x = 1 - max.x;
      element->anchorMax.x = 1 - min.x;
      element->pivot.x = 1 - element->pivot.x;
      element->anchoredPosition.x = -element->anchoredPosition.x;
    }
    for (Text* label : object.GetComponents<Text>()) label->alignment = OtherSide(label->alignment);
    for (Image* image : object.GetComponents<Image>()) {
      const auto found = std::find(mirroredSprites.begin(), mirroredSprites.end(), image->sprite);
      if (found == mirroredSprites.end()) continue;
      const auto index = static_cast<std::size_t>(found - mirroredSprites.begin());
      // Sprites are listed in pairs, 0 with 1 and 2 with 3. The last of an odd list has no partner
      // and stays.
      const std::size_t partner = index % 2 == 0 ? index + 1 : index - 1;
      if (partner < mirroredSprites.size()) image->sprite = mirroredSprites[partner];
    }
  }
}

void RightToLeftMirror::Bind(TypeBuilder<RightToLeftMirror>& type) { CR_FIELDS(type, mirroredSprites); }

}  // namespace cr
