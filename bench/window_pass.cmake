# One pass of the simulation window's run loop with both charts redrawn,
# painted on the offscreen platform with pacing off.
add_executable(window_pass_bench ${CMAKE_CURRENT_LIST_DIR}/window_pass_bench.cpp)
target_link_libraries(window_pass_bench PRIVATE zelbora_windows benchmark::benchmark)
