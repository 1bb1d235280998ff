vt_test(test_storage engine/storage vt_storage)

# Two runs of the game with one data folder share the store, and the game saves at an orderly exit.
add_test(NAME app.store_shared_between_runs
         COMMAND ${CMAKE_COMMAND} -DVOIDTREK=$<TARGET_FILE:voidtrek> -DOUT=${CMAKE_BINARY_DIR}/test-output/store-two-runs
                 -P ${CMAKE_CURRENT_LIST_DIR}/two_runs.cmake)
