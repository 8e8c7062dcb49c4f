# Installs the build in BUILD, and builds and runs the example against that copy.
set(work ${BUILD}/installed-example)
file(REMOVE_RECURSE ${work})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${work}/prefix COMMAND_ERROR_IS_FATAL ANY)
execute_process(
  COMMAND ${CMAKE_COMMAND} -G Ninja -S ${CMAKE_CURRENT_LIST_DIR}/../../examples -B ${work}/build
          -DCMAKE_PREFIX_PATH=${work}/prefix
  COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND ${CMAKE_COMMAND} --build ${work}/build COMMAND_ERROR_IS_FATAL ANY)

set(PROGRAM ${work}/build/frame_example)
include(${CMAKE_CURRENT_LIST_DIR}/CompareWithReadme.cmake)
