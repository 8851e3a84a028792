# The city elevator: its controller and the seven states of a ride.
target_sources(cr_game PRIVATE
  city_elevator/city_elevator_capture_state.cpp
  city_elevator/city_elevator_controller.cpp
  city_elevator/city_elevator_doors_open_state.cpp
  city_elevator/city_elevator_idle_state.cpp
  city_elevator/city_elevator_release_state.cpp
  city_elevator/city_elevator_travel_state.cpp
  city_elevator/city_elevator_types.cpp
  city_elevator/city_elevator_vehicle_mount_state.cpp
  city_elevator/city_elevator_vehicle_unmount_state.cpp)
