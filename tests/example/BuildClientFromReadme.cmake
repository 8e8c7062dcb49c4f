# Installs the build in BUILD, and builds and runs the README's client against that copy, from the README's own text.
set(readme_file ${CMAKE_CURRENT_LIST_DIR}/../../README.md)
file(READ ${readme_file} readme)

# readme_block(LANGUAGE OUT): the README's first code block of that language.
function(readme_block language out)
  string(FIND "${readme}" "```${language}\n" start)
  if(start EQUAL -1)
    message(FATAL_ERROR "The README has no block of type \"${language}\".")
  endif()
  string(LENGTH "```${language}\n" opening)
  math(EXPR start "${start} + ${opening}")
  string(SUBSTRING "${readme}" ${start} -1 rest)
  string(FIND "${rest}" "```\n" length)
  string(SUBSTRING "${rest}" 0 ${length} text)
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

set(work ${BUILD}/readme-client)
readme_block(cmake lists)
readme_block(cpp program)
set(source ${BUILD}/readme-client-source)
file(WRITE ${source}/CMakeLists.txt "${lists}")
file(WRITE ${source}/main.cpp "${program}")

include(${CMAKE_CURRENT_LIST_DIR}/InstalledCopy.cmake)
build_against_installed_copy(${work} ${source})

set(PROGRAM ${work}/build/app${SUFFIX})
include(${CMAKE_CURRENT_LIST_DIR}/CompareWithReadme.cmake)
