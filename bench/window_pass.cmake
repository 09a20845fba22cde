# One pass of the simulation window's run loop with both charts redrawn,
# painted on the offscreen platform with pacing off.
add_executable(window_pass_bench ${CMAKE_CURRENT_LIST_DIR}/window_pass_bench.cpp)
target_link_libraries(window_pass_bench PRIVATE zelbora_windows benchmark::benchmark)

# Programs that show the windows running, paced as the program runs them,
# for screenshots and for measuring the program's processor use under a
# virtual display: the simulation window with a PI loop; the same beside the
# Loop Analysis window as Kp is raised past the gain margin; the Tune
# Controller window applying two rules in turn.
add_executable(simulation_window_driver ${CMAKE_CURRENT_LIST_DIR}/window_driver.cpp)
add_executable(loop_analysis_driver ${CMAKE_CURRENT_LIST_DIR}/analysis_driver.cpp)
add_executable(tune_controller_driver ${CMAKE_CURRENT_LIST_DIR}/tune_controller_driver.cpp)
foreach(driver simulation_window_driver loop_analysis_driver tune_controller_driver)
  target_link_libraries(${driver} PRIVATE zelbora_windows)
endforeach()

# A bare window that repaints one line of text per display frame: the floor
# of any window's processor use at the display's pace.
add_executable(frame_floor_driver ${CMAKE_CURRENT_LIST_DIR}/frame_floor_driver.cpp)
target_link_libraries(frame_floor_driver PRIVATE Qt6::Widgets)
