# Level mechanisms: event convention, controls and zones, platforms and lifts, bridges,
# collapsibles, scenery.
target_sources(cr_game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/button_control.cpp
  ${CMAKE_CURRENT_LIST_DIR}/city_welcome_banner_controller.cpp
  ${CMAKE_CURRENT_LIST_DIR}/cloud_controller.cpp
  ${CMAKE_CURRENT_LIST_DIR}/collapsible_trigger.cpp
  ${CMAKE_CURRENT_LIST_DIR}/collapsing_platform_controller.cpp
  ${CMAKE_CURRENT_LIST_DIR}/collision_disable_zone.cpp
  ${CMAKE_CURRENT_LIST_DIR}/elevator_controller.cpp
  ${CMAKE_CURRENT_LIST_DIR}/interactable_object_behavior.cpp
  ${CMAKE_CURRENT_LIST_DIR}/interactable_object_meta_data.cpp
  ${CMAKE_CURRENT_LIST_DIR}/interactable_types.cpp
  ${CMAKE_CURRENT_LIST_DIR}/lever_control.cpp
  ${CMAKE_CURRENT_LIST_DIR}/manipulation_zone.cpp
  ${CMAKE_CURRENT_LIST_DIR}/moving_platform_controller.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pivoting_bridge_trigger_handler.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tracting_bridge_control.cpp
  ${CMAKE_CURRENT_LIST_DIR}/triggered_button_bridge.cpp
  ${CMAKE_CURRENT_LIST_DIR}/waterfall.cpp)
