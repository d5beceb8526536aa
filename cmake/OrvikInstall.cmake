# Installs the engine as a CMake package (component "engine"): after
# `cmake --install build --component engine --prefix P`, a game's `find_package(Orvik)` with P on
# its prefix path gives the target Orvik::orvik, whose headers it includes with the library's name
# first: <orvik/core/GameManager.h>.

# The library and its CMake package go to the multiarch folder (lib/x86_64-linux-gnu) under any
# prefix, where CMake's find_package looks; CMAKE_INSTALL_LIBDIR chooses another.
if(NOT DEFINED CMAKE_INSTALL_LIBDIR AND CMAKE_LIBRARY_ARCHITECTURE)
  set(CMAKE_INSTALL_LIBDIR lib/${CMAKE_LIBRARY_ARCHITECTURE} CACHE PATH "Object code libraries (LIBDIR)")
endif()
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(ORVIK_INSTALL_INCLUDE_DIR ${CMAKE_INSTALL_INCLUDEDIR}/orvik)
set(ORVIK_INSTALL_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/Orvik)

# Headers that only the engine's own sources and tools include; no public header includes them.
set(ORVIK_INTERNAL_HEADERS
  display/CellGraphics.h
  display/FontCoverage.h
  display/FrameCache.h
  display/Quads.h
  input/InputRecorder.h
  input/InputReplayer.h
  input/KeyMapping.h
  input/RecordEntry.h
  platform/Socket.h
  platform/SystemTimeSource.h
  window/WindowWatch.h
  resources/CodePage437.h
  resources/SpriteReader.h
  resources/SpriteWatcher.h
  resources/XpReader.h
  screens/SplashOrvik.h
  screens/SplashSprites.h
  web/WebConnection.h)

file(GLOB_RECURSE ORVIK_HEADERS RELATIVE ${PROJECT_SOURCE_DIR}/engine CONFIGURE_DEPENDS
  ${PROJECT_SOURCE_DIR}/engine/*.h)
list(REMOVE_ITEM ORVIK_HEADERS ${ORVIK_INTERNAL_HEADERS})
foreach(header ${ORVIK_HEADERS})
  get_filename_component(folder ${header} DIRECTORY)
  install(FILES engine/${header} DESTINATION ${ORVIK_INSTALL_INCLUDE_DIR}/${folder} COMPONENT engine)
endforeach()

install(TARGETS orvik EXPORT OrvikTargets ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT engine)
orvik_install_stripped(orvik engine liborvik-dev ${CMAKE_INSTALL_LIBDIR})
install(TARGETS ov-sprite-check RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT engine)
orvik_install_stripped(ov-sprite-check engine liborvik-dev ${CMAKE_INSTALL_BINDIR})
install(EXPORT OrvikTargets NAMESPACE Orvik:: DESTINATION ${ORVIK_INSTALL_CMAKE_DIR} COMPONENT engine)

configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/OrvikConfig.cmake.in
  ${CMAKE_CURRENT_BINARY_DIR}/OrvikConfig.cmake
  INSTALL_DESTINATION ${ORVIK_INSTALL_CMAKE_DIR})
write_basic_package_version_file(${CMAKE_CURRENT_BINARY_DIR}/OrvikConfigVersion.cmake
  COMPATIBILITY SameMinorVersion)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/OrvikConfig.cmake
  ${CMAKE_CURRENT_BINARY_DIR}/OrvikConfigVersion.cmake
  DESTINATION ${ORVIK_INSTALL_CMAKE_DIR} COMPONENT engine)
orvik_install_debian_files(engine liborvik-dev MANUAL_PAGES packaging/ov-sprite-check.1)
