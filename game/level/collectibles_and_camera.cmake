target_sources(cr_game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/attention_grabber.cpp
  ${CMAKE_CURRENT_LIST_DIR}/camera_target_director.cpp
  ${CMAKE_CURRENT_LIST_DIR}/collectible.cpp
  ${CMAKE_CURRENT_LIST_DIR}/collectible_hero_trigger.cpp
  ${CMAKE_CURRENT_LIST_DIR}/collectible_meteor_camera_types.cpp
  ${CMAKE_CURRENT_LIST_DIR}/level_cinematics_handler.cpp
  ${CMAKE_CURRENT_LIST_DIR}/level_lookups.cpp)
