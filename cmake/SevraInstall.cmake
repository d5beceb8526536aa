# Installs the battle game as a program (component "game"): `cmake --install build --prefix P`
# puts it in P/bin/sevra with its files in P/share/sevra, where the program finds them when
# started from any folder, a desktop entry and an icon. `cpack -G DEB` in the build folder
# packages that component alone as a Debian package.

include(GNUInstallDirs)

set(SEVRA_DATA_DIR ${CMAKE_INSTALL_DATADIR}/sevra)

install(TARGETS sevra RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT game)
install(FILES game/ov-config.txt ${ORVIK_RUN_DIR}/sevra.png DESTINATION ${SEVRA_DATA_DIR} COMPONENT game)
install(DIRECTORY sprites/ DESTINATION ${SEVRA_DATA_DIR}/sprites COMPONENT game FILES_MATCHING PATTERN "*.txt")
install(DIRECTORY ${ORVIK_RUN_DIR}/sounds/ DESTINATION ${SEVRA_DATA_DIR}/sounds COMPONENT game
  FILES_MATCHING PATTERN "*.wav")
# The font stays the system's own (the package depends on it); the game finds it by its usual name.
file(CREATE_LINK ${ORVIK_FONT_SOURCE} ${CMAKE_CURRENT_BINARY_DIR}/ov-font.ttf SYMBOLIC)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/ov-font.ttf DESTINATION ${SEVRA_DATA_DIR} COMPONENT game)
install(FILES game/sevra.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT game)
install(FILES ${ORVIK_RUN_DIR}/sevra.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/64x64/apps
  COMPONENT game)

set(CPACK_PACKAGE_NAME sevra)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Princess Sevra, a turn-based battle game in character art")
set(CPACK_PACKAGE_DESCRIPTION
  "Princess Sevra must win back her father's throne in five battles in a row, played with the mouse in a window of character art. Built on the Orvik engine.")
set(CPACK_PACKAGE_CONTACT "Orvik developers <orvik@localhost>")
set(CPACK_PACKAGE_INSTALL_DIRECTORY sevra)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_INSTALL_CMAKE_PROJECTS "${CMAKE_BINARY_DIR};${PROJECT_NAME};game;/")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS fonts-dejavu-core)
include(CPack)
