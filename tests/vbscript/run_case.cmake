# Runs one script case: RUNNER on SCRIPT, its standard output followed by its
# standard error must equal EXPECTED; the exit code must be non-zero exactly
# when the expected text ends with an error line ("Строка N: ошибка ...").
execute_process(COMMAND ${RUNNER} ${SCRIPT}
    OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc
    INPUT_FILE ${INPUT})
file(READ ${EXPECTED} expected)
string(REPLACE "\r\n" "\n" expected "${expected}")
set(actual "${out}${err}")
if(NOT actual STREQUAL expected)
    message(FATAL_ERROR "output differs\n--- expected\n${expected}--- actual\n${actual}---")
endif()
if(err STREQUAL "" AND NOT rc EQUAL 0)
    message(FATAL_ERROR "exit code ${rc} without an error")
endif()
if(NOT err STREQUAL "" AND rc EQUAL 0)
    message(FATAL_ERROR "an error but exit code 0")
endif()
