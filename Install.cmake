# Installed layout: the program folder P/lib/quindro (program, library, language files side by
# side), a launcher in P/bin, the desktop entry, icons and AppStream metadata under P/share.
# Verbaris's development package (language/CMakeLists.txt) comes with `cmake --install`, not
# with the game's .deb.
include(GNUInstallDirs)
set(QUINDRO_PROGRAM_DIR lib/quindro)

install(TARGETS quindro RUNTIME DESTINATION ${QUINDRO_PROGRAM_DIR})
install(TARGETS Verbaris LIBRARY DESTINATION ${QUINDRO_PROGRAM_DIR})
install(FILES data/Lan-IT.vcb data/Lan-US.vcb DESTINATION ${QUINDRO_PROGRAM_DIR})
install(PROGRAMS scripts/quindro.in DESTINATION bin RENAME quindro)
install(FILES data/example.fogliaverde.Quindro.desktop DESTINATION share/applications)
install(FILES data/example.fogliaverde.Quindro.metainfo.xml DESTINATION share/metainfo)
install(DIRECTORY ${CMAKE_BINARY_DIR}/icons/ DESTINATION share/icons/hicolor)

add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/quindro.6.gz
    COMMAND gzip -9n -c ${CMAKE_SOURCE_DIR}/data/quindro.6 > ${CMAKE_BINARY_DIR}/quindro.6.gz
    DEPENDS ${CMAKE_SOURCE_DIR}/data/quindro.6)
add_custom_target(manual ALL DEPENDS ${CMAKE_BINARY_DIR}/quindro.6.gz)
install(FILES ${CMAKE_BINARY_DIR}/quindro.6.gz DESTINATION share/man/man6)

# Debian wants a compressed changelog and a copyright file beside the package's documents.
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/changelog.gz
    COMMAND gzip -9n -c ${CMAKE_SOURCE_DIR}/data/changelog > ${CMAKE_BINARY_DIR}/changelog.gz
    DEPENDS ${CMAKE_SOURCE_DIR}/data/changelog)
add_custom_target(changelog ALL DEPENDS ${CMAKE_BINARY_DIR}/changelog.gz)
install(FILES ${CMAKE_BINARY_DIR}/changelog.gz data/copyright DESTINATION share/doc/quindro)

set(CPACK_GENERATOR DEB)
# The game's package: the default component only, without Verbaris's development package.
set(CPACK_INSTALL_CMAKE_PROJECTS "${CMAKE_BINARY_DIR};Quindro;Unspecified;/")
set(CPACK_PACKAGE_NAME quindro)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "patience card game of thirty-two cards in a grid with gaps")
set(CPACK_PACKAGE_CONTACT "Fogliaverde Giochi <giochi@fogliaverde.example>")
set(CPACK_PACKAGE_DESCRIPTION "Thirty-two cards, ace to eight in four suits, are dealt
by table number into a grid of ten columns and four rows with eight gaps.
Drag a card into the gap right of the card of its own suit and the next
lower rank, or an ace into a gap of the first column, until every row
holds ace to eight. Texts in Italian and English.")
# A desktop program: it lives in the program folder, not in /usr/games.
set(CPACK_DEBIAN_PACKAGE_SECTION x11)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The libraries the program and Verbaris link, as dpkg-shlibdeps finds them when the package is
# made (scripts/DebDepends.cmake). CPack's own search would also add ldconfig to the maintainer
# scripts for any library under lib/, though Verbaris is private to the program folder, and a
# package with a removal script stays half installed after `apt remove` until it is purged.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS OFF)
set(CPACK_QUINDRO_LINKED_BINARIES "${QUINDRO_BIN_DIR}/quindro;${QUINDRO_BIN_DIR}/libVerbaris.so")
set(CPACK_QUINDRO_SHLIBDEPS_DIR "${CMAKE_BINARY_DIR}/shlibdeps")
set(CPACK_QUINDRO_DEPENDS "fonts-liberation, fonts-dejavu-core, fonts-dejavu-extra, qt6-translations-l10n")
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_SOURCE_DIR}/scripts/DebDepends.cmake)
# Without it Qt runs the game through XWayland on a Wayland desktop.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland")
include(CPack)
