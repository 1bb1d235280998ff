vt_test(test_vr engine/vr vt_vr)

# The runtime as automation sees it, end to end through the game.
foreach(run "simulated_state|--vr simulated" "desktop_state|")
  string(REPLACE "|" ";" parts "${run}")
  list(GET parts 0 name)
  list(LENGTH parts n)
  set(args "")
  if(n GREATER 1)
    list(GET parts 1 args)
  endif()
  add_test(NAME app.vr_${name}
           COMMAND ${CMAKE_COMMAND} -DVOIDTREK=$<TARGET_FILE:voidtrek> "-DARGS=${args}"
                   -DSCRIPT=${CMAKE_CURRENT_LIST_DIR}/scripts/${name}.vts
                   -DEXPECTED=${CMAKE_CURRENT_LIST_DIR}/scripts/${name}.expected
                   -DOUT=${CMAKE_BINARY_DIR}/test-output/vr-${name}
                   -P ${CMAKE_CURRENT_LIST_DIR}/script_output.cmake)
endforeach()
