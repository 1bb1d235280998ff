vt_test(test_game_core game/core vt_game)

add_test(NAME app.two_starts_count_runs
         COMMAND ${CMAKE_COMMAND} -DVOIDTREK=$<TARGET_FILE:voidtrek> -DOUT=${CMAKE_BINARY_DIR}/test-output/two-starts
                 -P ${CMAKE_CURRENT_LIST_DIR}/two_starts.cmake)
