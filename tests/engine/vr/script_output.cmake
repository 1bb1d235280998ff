# Runs SCRIPT in the game with ARGS and checks that stdout is exactly the lines of EXPECTED.
separate_arguments(args UNIX_COMMAND "${ARGS}")
execute_process(COMMAND ${VOIDTREK} --headless --script ${SCRIPT} --data-dir ${OUT} ${args}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
file(READ ${EXPECTED} want)
if(NOT rc EQUAL 0 OR NOT out STREQUAL want)
  message(FATAL_ERROR "exit ${rc}; expected:\n${want}\ngot:\n${out}\nlog:\n${err}")
endif()
