# Two runs of the game on one data folder: the first reaches goals, the second must find them still reached.
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})
foreach(script ${FIRST} ${SECOND})
  get_filename_component(n ${script} NAME_WE)
  execute_process(COMMAND ${VOIDTREK} --headless --script ${script} --data-dir ${OUT}/data
                  WORKING_DIRECTORY ${OUT} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  file(WRITE ${OUT}/${n}.out "${out}")
  file(WRITE ${OUT}/${n}.err "${err}")
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${n} exited ${rc}\n---- stdout:\n${out}\n---- stderr:\n${err}")
  endif()
endforeach()
