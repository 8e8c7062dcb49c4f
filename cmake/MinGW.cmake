# Builds for 64-bit Windows with MinGW-w64's compilers of the posix thread model, whose standard library has threads.
# ICU, Abseil and GoogleTest come from build/windows-dependencies/prefix, where `tools/windows-dependencies.sh` builds
# them with this same file; programs run under Wine through `tools/wine.sh`.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)
set(CMAKE_CXX_FLAGS_INIT -Wa,-mbig-obj)

cmake_path(GET CMAKE_CURRENT_LIST_DIR PARENT_PATH telvor_source)
list(APPEND CMAKE_FIND_ROOT_PATH ${telvor_source}/build/windows-dependencies/prefix)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
# A client finds an installed copy through CMAKE_PREFIX_PATH, outside the root.
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)

set(CMAKE_CROSSCOMPILING_EMULATOR ${telvor_source}/tools/wine.sh)
