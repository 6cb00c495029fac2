# Where an installed game puts its files, and its Debian package.
#
# The program goes to bin/ and its pictures and sounds to share/wingmere2,
# as GNUInstallDirs lays a prefix out: the same under /usr/local, /usr, /opt
# or a home folder, and the program finds its data at ../share/wingmere2
# from itself. (Debian's own archive puts games in /usr/games, a folder
# that root's and sudo's PATH lack; the menu entry names the program
# without a path, so it has to be on every PATH.)
include(GNUInstallDirs)

set(WINGMERE_APP_ID de.wingmere.Wingmere2)
set(WINGMERE_ICON_SIZES 16 24 32 48 64 128 256)

install(TARGETS wingmere2 RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_BINARY_DIR}/img ${CMAKE_BINARY_DIR}/snd
        DESTINATION ${CMAKE_INSTALL_DATADIR}/wingmere2)

set(ICON_DIR ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
foreach(size ${WINGMERE_ICON_SIZES})
  install(FILES ${CMAKE_BINARY_DIR}/icons/${size}.png
          DESTINATION ${ICON_DIR}/${size}x${size}/apps
          RENAME ${WINGMERE_APP_ID}.png)
endforeach()
install(FILES ${CMAKE_BINARY_DIR}/icons/icon.svg
        DESTINATION ${ICON_DIR}/scalable/apps RENAME ${WINGMERE_APP_ID}.svg)

configure_file(data/${WINGMERE_APP_ID}.metainfo.xml.in
               data/${WINGMERE_APP_ID}.metainfo.xml @ONLY)
configure_file(data/wingmere2.6.in data/wingmere2.6 @ONLY)
install(FILES data/${WINGMERE_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_BINARY_DIR}/data/${WINGMERE_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${CMAKE_BINARY_DIR}/data/wingmere2.6
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

# cpack -G DEB: wingmere2_<version>_<arch>.deb, its dependencies read from
# the program's libraries by dpkg-shlibdeps.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME wingmere2)
set(CPACK_PACKAGE_CONTACT "Wingmere-2 developers <spiel@wingmere.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "butterfly catching game with German texts")
set(CPACK_PACKAGE_DESCRIPTION
    "A net follows the mouse over a garden; catch one butterfly of each of the
ten wanted species, but strike neither the glass nor an unwanted species.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://wingmere.example/)
include(CPack)
