find_package(Python3 3.11 REQUIRED COMPONENTS Interpreter)

if(TELVOR_COMPILE_ONLY)
  # Debian's headers serve for compiling. They are linked into a folder of their own, to keep the rest of the build
  # machine's headers away from the cross-compiler.
  set(headers ${PROJECT_BINARY_DIR}/third-party)
  file(MAKE_DIRECTORY ${headers})
  foreach(folder unicode absl)
    find_path(${folder}_PARENT ${folder} PATH_SUFFIXES include REQUIRED)
    file(CREATE_LINK ${${folder}_PARENT}/${folder} ${headers}/${folder} SYMBOLIC)
  endforeach()
  foreach(library ICU::uc ICU::io absl::btree Judy::Judy)
    add_library(${library} INTERFACE IMPORTED)
    target_include_directories(${library} INTERFACE ${headers})
  endforeach()
  return()
endif()

find_package(ICU 63 REQUIRED COMPONENTS uc io)
find_package(absl REQUIRED)

add_library(Judy::Judy INTERFACE IMPORTED)
if(NOT WIN32)
  find_library(JUDY_LIBRARY Judy REQUIRED)
  target_link_libraries(Judy::Judy INTERFACE ${JUDY_LIBRARY})
endif()
