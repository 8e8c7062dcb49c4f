# Installs the build in BUILD, and builds and runs the example against that copy.
include(${CMAKE_CURRENT_LIST_DIR}/InstalledCopy.cmake)
set(work ${BUILD}/installed-example)
build_against_installed_copy(${work} ${CMAKE_CURRENT_LIST_DIR}/../../examples)

set(PROGRAM ${work}/build/frame_example${SUFFIX})
include(${CMAKE_CURRENT_LIST_DIR}/CompareWithReadme.cmake)
