/*
 * Scrolls a sprite's texture by computing its offset afresh each update from the game time.
 */
#include "game/mechanisms/waterfall.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/type_registry.h"
#include "engine/render/sprite_renderer.h"

namespace cr {

void Waterfall::OnCreate() { renderer_.Reset(GetComponent<SpriteRenderer>()); }

void Waterfall::OnUpdate() {
  // Nothing accumulates between frames: at speed 0.5 the offset after 3 s is 1.5 at any frame
  // rate.
  if (renderer_) renderer_->textureOffset = {0.0f, Time::time() * speed};
}

void Waterfall::Bind(TypeBuilder<Waterfall>& type) { CR_FIELDS(type, speed); }

}  // namespace cr
