# Pipes the sample boards through blockquiz-placement and compares its answers with the worked
# figures; then checks that broken input is refused with a message instead of a crash.
# Called with -DTOOL=<program> -DDIR=<this folder>.

execute_process(COMMAND ${TOOL} INPUT_FILE ${DIR}/boards.txt
                OUTPUT_VARIABLE output ERROR_VARIABLE errors RESULT_VARIABLE result)
file(READ ${DIR}/expected.txt expected)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "sample boards: exit ${result}, stderr: ${errors}")
endif()
if(NOT output STREQUAL expected)
  message(FATAL_ERROR "sample boards: got\n${output}\nexpected\n${expected}")
endif()

foreach(bad bad_character short_board bad_pieces)
  execute_process(COMMAND ${TOOL} INPUT_FILE ${DIR}/${bad}.txt
                  OUTPUT_VARIABLE output ERROR_VARIABLE errors RESULT_VARIABLE result)
  # A crash reports a text such as "Segmentation fault" instead of an exit code.
  if(NOT result EQUAL 1)
    message(FATAL_ERROR "${bad}: expected exit 1, got '${result}'")
  endif()
  if(NOT errors MATCHES "^blockquiz-placement: line [0-9]+: ")
    message(FATAL_ERROR "${bad}: no clear message on stderr: '${errors}'")
  endif()
  if(NOT output STREQUAL "")
    message(FATAL_ERROR "${bad}: printed an answer for a broken board: '${output}'")
  endif()
endforeach()
