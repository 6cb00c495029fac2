# Where an installed game puts its files.
#
# The program goes to bin/ and its pictures and sounds to share/wingmere2,
# as GNUInstallDirs lays a prefix out: the same under /usr/local, /opt or a
# home folder, and the program finds its data at ../share/wingmere2 from
# itself. The Debian package (scripts/make-deb.sh) moves the program to
# /usr/games, Debian's folder for games, which is ../share from there too.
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

# The licences and the history travel with the game wherever it goes.
install(FILES data/copyright data/changelog
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/wingmere2)
