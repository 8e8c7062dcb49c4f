# Runs PROGRAM, under EMULATOR if one is given, and compares what it prints with the README's block of type "text".
execute_process(COMMAND ${EMULATOR} ${PROGRAM} OUTPUT_VARIABLE printed COMMAND_ERROR_IS_FATAL ANY)
# On Windows each line ends with a carriage return too.
string(REPLACE "\r\n" "\n" printed "${printed}")
file(READ ${CMAKE_CURRENT_LIST_DIR}/../../README.md readme)
string(FIND "${readme}" "```text\n${printed}```" position)
if(position EQUAL -1)
  message(FATAL_ERROR "The README does not show what ${PROGRAM} prints:\n${printed}")
endif()
