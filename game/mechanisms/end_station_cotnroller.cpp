/*
 * Sends a message by name to the tagged object on entry and another on exit. It keeps no state, so
 * a repeated entry sends the message again.
 */
#include "game/mechanisms/end_station_cotnroller.h"

#include "engine/core/game_object.h"
#include "engine/core/type_registry.h"
#include "engine/physics/collider_2d.h"

namespace cr {

void EndStationCotnroller::OnTriggerEnter(Collider2D& other) {
  // The same object is tested for the tag and receives the message; others cross without effect.
  GameObject& object = other.gameObject();
  if (object.CompareTag("Player")) object.SendMessage("ReachedEnd");
}

void EndStationCotnroller::OnTriggerExit(Collider2D& other) {
  GameObject& object = other.gameObject();
  if (object.CompareTag("Player")) object.SendMessage("ReachedEndStop");
}

void EndStationCotnroller::Bind(TypeBuilder<EndStationCotnroller>& /*type*/) {}

}  // namespace cr
