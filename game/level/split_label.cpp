/*
 * Shows a gap for shownFor seconds, counted down in OnUpdate, then blanks the text and makes the
 * plate transparent.
 */
#include "game/level/split_label.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/type_registry.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/level/race_time.h"

namespace cr {

void SplitLabel::OnCreate() {
  // Kept before Hide clears it, so that Show can restore the scene's value.
  if (plate) plateAlpha_ = plate->color.a;
  Hide();
}

void SplitLabel::OnUpdate() {
  if (showing <= 0) return;
  showing -= Time::deltaTime();
  if (showing <= 0) Hide();
}

void SplitLabel::Hide() {
  showing = 0;
  if (label) label->SetText("");
  if (plate) plate->SetAlpha(0);
}

void SplitLabel::Show(int steps) {
  if (!label) return;
  label->SetText(SplitText(steps));
  label->color = steps <= 0 ? aheadColor : behindColor;
  if (plate) plate->SetAlpha(plateAlpha_);
  // A new split restarts the full time, even while an earlier one still shows.
  showing = shownFor;
}

void SplitLabel::Bind(TypeBuilder<SplitLabel>& type) {
  CR_FIELDS(type, label, plate, shownFor, aheadColor, behindColor);
  CR_METHODS(type, Show);
}

}  // namespace cr
