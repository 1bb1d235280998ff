vt_test(test_achievements game/achievements vt_game vt_content)

# The player's view of it: goals reached in one run are still reached, and listed by the service, in the next.
add_test(NAME app.achievements_two_runs COMMAND ${CMAKE_COMMAND} -DVOIDTREK=$<TARGET_FILE:voidtrek>
         -DFIRST=${CMAKE_CURRENT_SOURCE_DIR}/scripts/achievements/corner.vts
         -DSECOND=${CMAKE_CURRENT_SOURCE_DIR}/scripts/achievements/still_reached.vts
         -DOUT=${CMAKE_BINARY_DIR}/test-output/achievements
         -P ${CMAKE_CURRENT_SOURCE_DIR}/scripts/achievements/two_runs.cmake)
