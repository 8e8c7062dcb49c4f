# A layer is a target that puts only its own folders on the include path. A file can therefore include a header only if
# its target links the layer that has it, which is what keeps the includes running one way.

include(GNUInstallDirs)

# telvor_layer(<target> <INTERFACE|STATIC|SHARED|OBJECT> FOLDERS <folder>... [USES <target>...])
function(telvor_layer target type)
  cmake_parse_arguments(PARSE_ARGV 2 layer "" "" "FOLDERS;USES")
  set(scope PUBLIC)
  if(type STREQUAL INTERFACE)
    set(scope INTERFACE)
  endif()

  add_library(${target} ${type})
  target_link_libraries(${target} ${scope} ${layer_USES})
  target_compile_features(${target} ${scope} cxx_std_20)
  foreach(folder IN LISTS layer_FOLDERS)
    cmake_path(ABSOLUTE_PATH folder NORMALIZE)
    target_include_directories(${target} ${scope} $<BUILD_INTERFACE:${folder}>)
    file(GLOB sources CONFIGURE_DEPENDS ${folder}/*.cpp)
    if(sources)
      target_sources(${target} PRIVATE ${sources})
    endif()
  endforeach()
endfunction()

# Gives <target> a header <Name>Forwarders.h for each interface header <Name>.h.
function(telvor_generate_forwarders target)
  set(generator ${PROJECT_SOURCE_DIR}/tools/generate_forwarders.py)
  set(folder ${PROJECT_BINARY_DIR}/forwarders/${target})
  file(MAKE_DIRECTORY ${folder})
  foreach(header IN LISTS ARGN)
    cmake_path(ABSOLUTE_PATH header BASE_DIRECTORY ${PROJECT_SOURCE_DIR})
    cmake_path(GET header STEM name)
    add_custom_command(
      OUTPUT ${folder}/${name}Forwarders.h
      COMMAND Python3::Interpreter ${generator} ${header} ${folder}/${name}Forwarders.h
      DEPENDS ${generator} ${header})
    target_sources(${target} PRIVATE ${folder}/${name}Forwarders.h)
  endforeach()
  target_include_directories(${target} PRIVATE ${folder})
endfunction()
