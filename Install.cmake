# Installed layout: the program folder P/lib/quindro (program, library, language files side by
# side), a launcher in P/bin, the desktop entry, icons and AppStream metadata under P/share.
include(GNUInstallDirs)
set(QUINDRO_PROGRAM_DIR lib/quindro)

install(TARGETS quindro RUNTIME DESTINATION ${QUINDRO_PROGRAM_DIR})
install(TARGETS Verbaris LIBRARY DESTINATION ${QUINDRO_PROGRAM_DIR})
install(FILES data/Lan-IT.vcb data/Lan-US.vcb DESTINATION ${QUINDRO_PROGRAM_DIR})
install(PROGRAMS scripts/quindro.in DESTINATION bin RENAME quindro)
install(FILES data/example.fogliaverde.Quindro.desktop DESTINATION share/applications)
install(FILES data/example.fogliaverde.Quindro.metainfo.xml DESTINATION share/metainfo)
install(DIRECTORY ${CMAKE_BINARY_DIR}/icons/ DESTINATION share/icons/hicolor)

# Debian wants a compressed changelog and a copyright file beside the package's documents.
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/changelog.gz
    COMMAND gzip -9n -c ${CMAKE_SOURCE_DIR}/data/changelog > ${CMAKE_BINARY_DIR}/changelog.gz
    DEPENDS ${CMAKE_SOURCE_DIR}/data/changelog)
add_custom_target(changelog ALL DEPENDS ${CMAKE_BINARY_DIR}/changelog.gz)
install(FILES ${CMAKE_BINARY_DIR}/changelog.gz data/copyright DESTINATION share/doc/quindro)

set(CPACK_GENERATOR DEB)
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
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation, fonts-dejavu-core, qt6-translations-l10n")
include(CPack)
