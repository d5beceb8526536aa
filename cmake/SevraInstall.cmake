# Installs the battle game as a program (component "game"), with its files, a desktop entry, an
# icon, its manual page and AppStream metainfo. The layout follows the prefix given when it is
# installed (`cmake --install build --component game --prefix P`):
# - the system's own prefix /usr, as in the Debian package: Debian's places for a game,
#   /usr/games/sevra with its files in /usr/share/games/sevra;
# - any other prefix ($HOME/.local, /usr/local, /opt/sevra): P/bin/sevra with its files in
#   P/share/sevra.
# The program finds its files beside it in either layout, from any working directory.

include(GNUInstallDirs)

# The prefix is known only when installing, so the two folders are set by the install script
# itself; the destinations below name them escaped, to be read there.
install(CODE [[
  if(CMAKE_INSTALL_PREFIX MATCHES "^/usr/?$")
    set(SEVRA_PROGRAM_DIR games)
    set(SEVRA_DATA_DIR share/games/sevra)
  else()
    set(SEVRA_PROGRAM_DIR bin)
    set(SEVRA_DATA_DIR share/sevra)
  endif()
]] COMPONENT game)
set(SEVRA_PROGRAM_DIR "\${SEVRA_PROGRAM_DIR}")
set(SEVRA_DATA_DIR "\${SEVRA_DATA_DIR}")

install(TARGETS sevra RUNTIME DESTINATION ${SEVRA_PROGRAM_DIR} COMPONENT game)
orvik_install_stripped(sevra game sevra ${SEVRA_PROGRAM_DIR})
install(FILES game/ov-config.txt ${ORVIK_RUN_DIR}/sevra.png DESTINATION ${SEVRA_DATA_DIR} COMPONENT game)
install(DIRECTORY sprites/ DESTINATION ${SEVRA_DATA_DIR}/sprites COMPONENT game FILES_MATCHING PATTERN "*.txt")
install(DIRECTORY ${ORVIK_RUN_DIR}/sounds/ DESTINATION ${SEVRA_DATA_DIR}/sounds COMPONENT game
  FILES_MATCHING PATTERN "*.wav")

# The font stays the system's own (the package depends on fonts-dejavu-core) and the game finds
# it by its usual name: a relative link where the system's font is under the same prefix, an
# absolute one elsewhere.
install(CODE "set(SEVRA_FONT_SOURCE \"${ORVIK_FONT_SOURCE}\")" COMPONENT game)
install(CODE [[
  set(font_link "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/${SEVRA_DATA_DIR}/ov-font.ttf")
  set(font_target "${SEVRA_FONT_SOURCE}")
  if(CMAKE_INSTALL_PREFIX MATCHES "^/usr/?$")
    file(RELATIVE_PATH font_target "/usr/${SEVRA_DATA_DIR}" "${SEVRA_FONT_SOURCE}")
  endif()
  message(STATUS "Installing: ${font_link} -> ${font_target}")
  file(REMOVE "${font_link}")
  file(CREATE_LINK "${font_target}" "${font_link}" SYMBOLIC)
  list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${font_link}")
]] COMPONENT game)

install(FILES game/sevra.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT game)
install(FILES ${ORVIK_RUN_DIR}/sevra.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/64x64/apps
  COMPONENT game)
install(FILES packaging/org.orvik.sevra.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo
  COMPONENT game)
orvik_install_debian_files(game sevra MANUAL_PAGES packaging/sevra.6)
