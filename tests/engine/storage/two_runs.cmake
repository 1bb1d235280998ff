# Run 1 sets values and exits without saving itself; run 2 with the same data folder must read them back.
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})
file(WRITE ${OUT}/first.vts "store set greeting text \"hello there\"\nstore set runs int 7\nstore set best float 0.1\nframes 2\n")
file(WRITE ${OUT}/second.vts "frames 1\nstore greeting\nstore runs\nstore best\nstore missing\n")
foreach(run first second)
  execute_process(COMMAND ${VOIDTREK} --headless --script ${OUT}/${run}.vts --data-dir ${OUT}/data
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${run} run exited ${rc}:\n${out}\n${err}")
  endif()
endforeach()
foreach(want
    "{\"key\": \"greeting\", \"kind\": \"text\", \"value\": \"hello there\"}"
    "{\"key\": \"runs\", \"kind\": \"int\", \"value\": 7}"
    "{\"key\": \"best\", \"kind\": \"float\", \"value\": 0.1}"
    "{\"key\": \"missing\", \"kind\": \"none\", \"value\": null}")
  string(FIND "${out}" "${want}" at)
  if(at LESS 0)
    message(FATAL_ERROR "second run did not print ${want}; it printed:\n${out}\n${err}")
  endif()
endforeach()
