# Two starts of the game with one data folder: the second run counts itself as run 2 and finds the first run's
# date and the quality the first one stored.
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})
file(WRITE ${OUT}/first.vts "frames 2\nstore numRuns\n")
file(WRITE ${OUT}/second.vts "frames 2\nexpect log \"increased num runs to 2\"\nstore numRuns\nstore qualitySetting2\n")
foreach(run first second)
  execute_process(COMMAND ${VOIDTREK} --headless --script ${OUT}/${run}.vts --data-dir ${OUT}/data
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out_${run} ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${run} run exited ${rc}:\n${out_${run}}\n${err}")
  endif()
endforeach()
foreach(check
    "first|{\"key\": \"numRuns\", \"kind\": \"int\", \"value\": 1}"
    "second|{\"key\": \"numRuns\", \"kind\": \"int\", \"value\": 2}"
    "second|{\"key\": \"qualitySetting2\", \"kind\": \"text\", \"value\": \"high\"}")
  string(REPLACE "|" ";" parts "${check}")
  list(GET parts 0 run)
  list(GET parts 1 want)
  string(FIND "${out_${run}}" "${want}" at)
  if(at LESS 0)
    message(FATAL_ERROR "${run} run did not print ${want}; it printed:\n${out_${run}}")
  endif()
endforeach()
