# The HUD with its tutorial companions, and the hero that rides the vehicle.
target_sources(cr_game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/hud.cpp
  ${CMAKE_CURRENT_LIST_DIR}/hud_and_hero_types.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tips_manager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/touch_remote_tutorial_controller.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../vehicle/hero_controller.cpp)
