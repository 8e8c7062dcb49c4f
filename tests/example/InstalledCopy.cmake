# build_against_installed_copy(WORK SOURCE): installs the build in BUILD into WORK/prefix and builds the project in
# SOURCE against that copy in WORK/build, for the system of TOOLCHAIN if one is given.
function(build_against_installed_copy work source)
  file(REMOVE_RECURSE ${work})
  execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${work}/prefix COMMAND_ERROR_IS_FATAL ANY)
  set(toolchain)
  if(TOOLCHAIN)
    set(toolchain -DCMAKE_TOOLCHAIN_FILE=${TOOLCHAIN})
  endif()
  execute_process(
    COMMAND ${CMAKE_COMMAND} -G Ninja -S ${source} -B ${work}/build -DCMAKE_PREFIX_PATH=${work}/prefix ${toolchain}
    COMMAND_ERROR_IS_FATAL ANY)
  execute_process(COMMAND ${CMAKE_COMMAND} --build ${work}/build COMMAND_ERROR_IS_FATAL ANY)
  # Windows looks for the copy's DLLs on the search path, which Wine takes from WINEPATH.
  set(ENV{WINEPATH} ${work}/prefix/bin)
endfunction()
