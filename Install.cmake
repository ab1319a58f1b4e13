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

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quindro)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "patience card game of thirty-two cards in a grid with gaps")
set(CPACK_PACKAGE_CONTACT "Fogliaverde Giochi <giochi@fogliaverde.example>")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation, fonts-dejavu-core")
include(CPack)
