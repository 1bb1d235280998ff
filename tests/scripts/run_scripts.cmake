# Runs one tests/scripts/*.vts (SCRIPT) against the game; the file's first line "# expect-exit N" sets the wanted
# status. tests/CMakeLists.txt makes one test of each script, so they run in parallel.
file(MAKE_DIRECTORY ${OUT})
file(STRINGS ${SCRIPT} first LIMIT_COUNT 1)
set(want 0)
if(first MATCHES "^# expect-exit ([0-9]+)")
  set(want ${CMAKE_MATCH_1})
endif()
# An optional "# args: ..." line among the first five gives the game more options (e.g. --vr simulated).
file(STRINGS ${SCRIPT} head LIMIT_COUNT 5)
set(args "")
foreach(l ${head})
  if(l MATCHES "^# args: (.*)$")
    separate_arguments(args UNIX_COMMAND "${CMAKE_MATCH_1}")
  endif()
endforeach()
get_filename_component(n ${SCRIPT} NAME_WE)
# Every run starts from an empty data folder, so a script sees the same first start each time ctest runs it.
file(REMOVE_RECURSE ${OUT}/${n}-data)
execute_process(COMMAND ${VOIDTREK} --headless --script ${SCRIPT} --data-dir ${OUT}/${n}-data ${args}
                WORKING_DIRECTORY ${OUT} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
file(WRITE ${OUT}/${n}.out "${out}")
file(WRITE ${OUT}/${n}.err "${err}")
if(NOT rc EQUAL want)
  message("---- ${n} stdout:\n${out}\n---- ${n} stderr:\n${err}")
  message(FATAL_ERROR "script ${n} failed: exit ${rc}, wanted ${want}")
endif()
