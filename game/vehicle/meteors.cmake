target_sources(cr_game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/enemy_spawner.cpp
  ${CMAKE_CURRENT_LIST_DIR}/meteor.cpp)
