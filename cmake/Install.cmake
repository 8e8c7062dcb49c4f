# `cmake --install` gives the libraries, the headers and the package `Telvor`, with these targets:
#   Telvor::Interfaces  what a client compiles and links against
#   Telvor::Host        the embedded host
#   Telvor::Component   the plug-in, which a host loads and nothing links

include(CMakePackageConfigHelpers)

set(package ${CMAKE_INSTALL_LIBDIR}/cmake/Telvor)
set(headers ${CMAKE_INSTALL_INCLUDEDIR}/telvor)

set_target_properties(Telvor PROPERTIES EXPORT_NAME Component)
set_target_properties(TelvorInterfaces PROPERTIES EXPORT_NAME Interfaces)
set_target_properties(TelvorHost PROPERTIES EXPORT_NAME Host)
add_library(Telvor::Component ALIAS Telvor)
add_library(Telvor::Interfaces ALIAS TelvorInterfaces)
add_library(Telvor::Host ALIAS TelvorHost)

install(
  TARGETS KVXKernelUtil_24_8 PersistenceInterfaces DMOBaseCode_10_0 NeighbourInterfaces MemoryModel TelvorHost
          TelvorInterfaces Telvor
  EXPORT Telvor
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
  INCLUDES DESTINATION ${headers})
install(EXPORT Telvor NAMESPACE Telvor:: FILE TelvorTargets.cmake DESTINATION ${package})

install(
  DIRECTORY platform/kernel/ platform/services/ platform/persistence/interfaces/ platform/objectlayer/
            platform/neighbours/interfaces/ source/Assemblies/glue/ source/Assemblies/interfaces/
            source/Assemblies/frame/exceptions/
  DESTINATION ${headers}
  FILES_MATCHING PATTERN *.h PATTERN DMOObjectExtras.h EXCLUDE)
install(
  FILES platform/host/Host.h platform/host/Library.h platform/neighbours/objects/Neighbours.h
        platform/persistence/memory/MemoryModel.h
  DESTINATION ${headers})

write_basic_package_version_file(TelvorConfigVersion.cmake COMPATIBILITY SameMajorVersion)
install(FILES cmake/TelvorConfig.cmake ${PROJECT_BINARY_DIR}/TelvorConfigVersion.cmake DESTINATION ${package})
