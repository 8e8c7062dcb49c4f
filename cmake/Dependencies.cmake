find_package(Python3 3.11 REQUIRED COMPONENTS Interpreter)

find_package(ICU 63 REQUIRED COMPONENTS uc io)
find_package(absl REQUIRED)

# On Windows, where Judy's word has only 32 bits, the component keeps its sparse sets in Abseil's B-tree instead.
add_library(Judy::Judy INTERFACE IMPORTED)
if(NOT WIN32)
  find_library(JUDY_LIBRARY Judy REQUIRED)
  target_link_libraries(Judy::Judy INTERFACE ${JUDY_LIBRARY})
endif()
