# A bad argument must end the game with status 2 and exactly one line on stderr.
execute_process(COMMAND ${VOIDTREK} --frames nope RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_QUIET)
string(STRIP "${err}" err)
string(REGEX MATCHALL "\n" breaks "${err}")
list(LENGTH breaks n)
if(NOT rc EQUAL 2 OR err STREQUAL "" OR n GREATER 0)
  message(FATAL_ERROR "wanted status 2 and one line, got status ${rc} and:\n${err}")
endif()
