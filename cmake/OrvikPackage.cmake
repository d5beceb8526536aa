# The Debian packages that `cpack -G DEB` makes in the build folder: sevra, the game (component
# "game"), liborvik-dev, the engine for game makers (component "engine"), and python3-orvik, the
# Python module (component "python", when the build makes the module), each with a -dbgsym
# package (components "game-debug", "engine-debug", "python-debug") that keeps the debug
# information its stripped programs lost. The Debian files they carry (copyright, changelog,
# manual pages, AppStream metainfo) are in packaging/; a plain `cmake --install` installs them
# with their component too.

set(ORVIK_PACKAGE_CONTACT "Orvik developers <developers@orvik.org>")
set(ORVIK_PACKAGING_DIR ${CMAKE_BINARY_DIR}/packaging)
add_custom_target(packaging_files ALL)

# orvik_install_debian_files(COMPONENT PACKAGE [EXCLUDE_FROM_ALL] [MANUAL_PAGES PAGE...]):
# installs with COMPONENT the copyright file and the changelog in share/doc/PACKAGE, each
# manual page (packaging/NAME.N) in share/man/manN, compressed as Debian wants them, and
# packaging/PACKAGE.lintian-overrides where lintian reads it.
function(orvik_install_debian_files component package)
  cmake_parse_arguments(PARSE_ARGV 2 arg "EXCLUDE_FROM_ALL" "" MANUAL_PAGES)
  set(exclude "")
  if(arg_EXCLUDE_FROM_ALL)
    set(exclude EXCLUDE_FROM_ALL)
  endif()
  set(doc_dir ${CMAKE_INSTALL_DATAROOTDIR}/doc/${package})
  orvik_compress(packaging/changelog changelog)
  install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright ${ORVIK_PACKAGING_DIR}/changelog.gz DESTINATION ${doc_dir}
    COMPONENT ${component} ${exclude})
  if(EXISTS ${PROJECT_SOURCE_DIR}/packaging/${package}.lintian-overrides)
    install(FILES ${PROJECT_SOURCE_DIR}/packaging/${package}.lintian-overrides DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/lintian/overrides
      RENAME ${package} COMPONENT ${component} ${exclude})
  endif()
  foreach(page ${arg_MANUAL_PAGES})
    get_filename_component(name ${page} NAME)
    string(REGEX REPLACE ".*\\." "" section ${name})
    orvik_compress(${page} ${name})
    install(FILES ${ORVIK_PACKAGING_DIR}/${name}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man${section}
      COMPONENT ${component})
  endforeach()
endfunction()

# orvik_compress(SOURCE NAME): the build makes packaging/NAME.gz from SOURCE (relative to the
# project's folder) with gzip's best compression and no time stamp or file name in it, once
# however many packages use it.
function(orvik_compress source name)
  set(output ${ORVIK_PACKAGING_DIR}/${name}.gz)
  get_property(made GLOBAL PROPERTY ORVIK_COMPRESSED)
  if(name IN_LIST made)
    return()
  endif()
  set_property(GLOBAL APPEND PROPERTY ORVIK_COMPRESSED ${name})
  add_custom_command(OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/${source} ${ORVIK_PACKAGING_DIR}/${name}
    COMMAND gzip -9nf ${ORVIK_PACKAGING_DIR}/${name}
    DEPENDS ${PROJECT_SOURCE_DIR}/${source})
  add_custom_target(packaging_${name} DEPENDS ${output})
  add_dependencies(packaging_files packaging_${name})
endfunction()

# orvik_install_stripped(TARGET COMPONENT PACKAGE DESTINATION): after TARGET was installed with
# COMPONENT into DESTINATION (which may name a folder the install script sets), strips it as
# Debian does when the install strips (cpack, `cmake --install --strip`): its debug information
# and the .comment and .note sections go; a static library keeps its symbol table. The
# component COMPONENT-debug, which only a package or an install of that component asks for,
# holds the debug information under lib/debug/.build-id/, where debuggers look for it, and the
# Debian files of PACKAGE-dbgsym.
function(orvik_install_stripped target component package destination)
  get_target_property(type ${target} TYPE)
  install(CODE "
    set(ORVIK_STRIP_FILE \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${destination}/$<TARGET_FILE_NAME:${target}>\")
    set(ORVIK_STRIP_TYPE ${type})
    set(ORVIK_STRIP \"${CMAKE_STRIP}\")
    include(\"${PROJECT_SOURCE_DIR}/cmake/OrvikStrip.cmake\")" COMPONENT ${component})
  if(NOT type STREQUAL "STATIC_LIBRARY")
    install(CODE "
      set(ORVIK_DEBUG_SOURCE \"$<TARGET_FILE:${target}>\")
      set(ORVIK_READELF \"${CMAKE_READELF}\")
      set(ORVIK_OBJCOPY \"${CMAKE_OBJCOPY}\")
      include(\"${PROJECT_SOURCE_DIR}/cmake/OrvikDebugSymbols.cmake\")" COMPONENT ${component}-debug EXCLUDE_FROM_ALL)
    orvik_install_debian_files(${component}-debug ${package}-dbgsym EXCLUDE_FROM_ALL)
  endif()
endfunction()

set(CPACK_PACKAGE_NAME orvik)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${ORVIK_PACKAGE_CONTACT})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(ORVIK_PACKAGED_COMPONENTS game engine)
if(Python3_FOUND)
  list(APPEND ORVIK_PACKAGED_COMPONENTS python)
endif()
set(CPACK_COMPONENTS_ALL ${ORVIK_PACKAGED_COMPONENTS})
list(TRANSFORM ORVIK_PACKAGED_COMPONENTS APPEND -debug OUTPUT_VARIABLE debug_components)
list(APPEND CPACK_COMPONENTS_ALL ${debug_components})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SOURCE orvik)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://orvik.org/)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_GAME_PACKAGE_NAME sevra)
set(CPACK_DEBIAN_GAME_PACKAGE_SECTION games)
set(CPACK_DEBIAN_GAME_PACKAGE_DEPENDS fonts-dejavu-core)
set(CPACK_DEBIAN_GAME_DESCRIPTION [[Princess Sevra, a turn-based battle game in character art
Princess Sevra must win back her father's throne in five battles in a row:
a knight, a confidant, the ghost of her father, her sister and the regent.
Each turn the player chooses one of her four moves with the mouse and ends
the turn, and her foe answers. Everything is drawn as text characters on a
grid of cells in a window, by the Orvik engine.]])

set(CPACK_DEBIAN_ENGINE_PACKAGE_NAME liborvik-dev)
set(CPACK_DEBIAN_ENGINE_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_ENGINE_PACKAGE_DEPENDS "libsfml-dev (>= 2.5), libopenal-dev, libgl-dev, libfreetype-dev, zlib1g-dev, libx11-dev, libspeechd-dev, pkg-config")
set(CPACK_DEBIAN_ENGINE_PACKAGE_SUGGESTS cmake)
set(CPACK_DEBIAN_ENGINE_DESCRIPTION [[Orvik, a 2-D game engine for games in character art
Orvik draws everything as text characters on a grid of cells in a window
(SFML 2). It runs a fixed-rate game loop over a world of game objects with
collisions, reads keyboard and mouse, plays sounds and music, and offers
sprite animation, serialization, networking and path finding.
.
This package holds what a game maker builds with: the headers in
/usr/include/orvik, the static library, the CMake package found by
find_package(Orvik), and ov-sprite-check, which checks sprite files.]])

set(CPACK_DEBIAN_PYTHON_PACKAGE_NAME python3-orvik)
set(CPACK_DEBIAN_PYTHON_PACKAGE_SECTION python)
# The extension is built for one version of the interpreter, as Debian's own are.
math(EXPR next_minor "${Python3_VERSION_MINOR} + 1")
set(CPACK_DEBIAN_PYTHON_PACKAGE_DEPENDS
  "python3 (>= ${Python3_VERSION_MAJOR}.${Python3_VERSION_MINOR}~), python3 (<< ${Python3_VERSION_MAJOR}.${next_minor})")
set(CPACK_DEBIAN_PYTHON_DESCRIPTION [[Orvik, a game engine for games in character art, from Python 3
Orvik draws everything as text characters on a grid of cells in a window
(SFML 2). It runs a fixed-rate game loop over a world of game objects with
collisions, reads keyboard and mouse, plays sounds and music, and offers
sprite animation, serialization, networking and path finding.
.
This package holds the module orvik for Python 3: a game subclasses
orvik.Object, overrides its event handler and runs the engine's game loop.]])
foreach(component ${ORVIK_PACKAGED_COMPONENTS})
  string(TOUPPER ${component} name)
  set(package ${CPACK_DEBIAN_${name}_PACKAGE_NAME})
  set(CPACK_DEBIAN_${name}-DEBUG_PACKAGE_NAME ${package}-dbgsym)
  set(CPACK_DEBIAN_${name}-DEBUG_PACKAGE_SECTION debug)
  set(CPACK_DEBIAN_${name}-DEBUG_PACKAGE_DEPENDS "${package} (= ${PROJECT_VERSION})")
  set(CPACK_DEBIAN_${name}-DEBUG_PACKAGE_SHLIBDEPS OFF)
  set(CPACK_DEBIAN_${name}-DEBUG_DESCRIPTION "debug symbols for ${package}")
endforeach()
include(CPack)
