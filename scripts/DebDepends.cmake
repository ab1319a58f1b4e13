# Read by cpack: the package's Depends are the fonts and translations the game draws with, and
# the libraries its binaries link, with the versions dpkg-shlibdeps reads from the system.
if(NOT CPACK_GENERATOR STREQUAL "DEB")
    return()
endif()
set(work "${CPACK_QUINDRO_SHLIBDEPS_DIR}")
file(MAKE_DIRECTORY "${work}/debian")
# dpkg-shlibdeps reads the source package's control file; it needs nothing from it.
file(WRITE "${work}/debian/control" "Source: quindro\n\nPackage: quindro\nArchitecture: any\n")
set(binaries)
foreach(binary IN LISTS CPACK_QUINDRO_LINKED_BINARIES)
    list(APPEND binaries "-e${binary}")
endforeach()
execute_process(COMMAND dpkg-shlibdeps -O ${binaries}
    WORKING_DIRECTORY "${work}"
    OUTPUT_VARIABLE substvars
    ERROR_VARIABLE complaints
    RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR NOT substvars MATCHES "shlibs:Depends=([^\n]*)")
    message(FATAL_ERROR "dpkg-shlibdeps found no dependencies: ${complaints}")
endif()
set(CPACK_DEBIAN_PACKAGE_DEPENDS "${CPACK_QUINDRO_DEPENDS}, ${CMAKE_MATCH_1}")
