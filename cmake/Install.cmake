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

# The menu entry and the metadata in every language of po/LINGUAS, written by
# gettext's msgfmt from the same catalogues as the game's texts (the made
# ones too: WINGMERE_CATALOGUE_DIR).
find_program(MSGFMT msgfmt REQUIRED)
configure_file(data/${WINGMERE_APP_ID}.metainfo.xml.in
               data/untranslated/${WINGMERE_APP_ID}.metainfo.xml @ONLY)
# The manual lists the languages as po/LINGUAS does.
list(JOIN WINGMERE_LANGUAGES ", " WINGMERE_LANGUAGE_CODES)
configure_file(data/wingmere2.6.in data/wingmere2.6 @ONLY)
set(WINGMERE_DESKTOP_ENTRY ${CMAKE_BINARY_DIR}/data/${WINGMERE_APP_ID}.desktop)
set(WINGMERE_METAINFO ${CMAKE_BINARY_DIR}/data/${WINGMERE_APP_ID}.metainfo.xml)
add_custom_command(
  OUTPUT ${WINGMERE_DESKTOP_ENTRY}
  COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C.UTF-8 ${MSGFMT} --desktop
          --template=${PROJECT_SOURCE_DIR}/data/${WINGMERE_APP_ID}.desktop.in
          -d ${WINGMERE_CATALOGUE_DIR} -o ${WINGMERE_DESKTOP_ENTRY}
  DEPENDS data/${WINGMERE_APP_ID}.desktop.in ${WINGMERE_CATALOGUES}
          ${WINGMERE_CATALOGUE_DIR}/LINGUAS
  COMMENT "Translating the menu entry")
add_custom_command(
  OUTPUT ${WINGMERE_METAINFO}
  COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C.UTF-8 ${MSGFMT} --xml
          --template=${CMAKE_BINARY_DIR}/data/untranslated/${WINGMERE_APP_ID}.metainfo.xml
          -d ${WINGMERE_CATALOGUE_DIR} -o ${WINGMERE_METAINFO}
  DEPENDS ${CMAKE_BINARY_DIR}/data/untranslated/${WINGMERE_APP_ID}.metainfo.xml
          ${WINGMERE_CATALOGUES} ${WINGMERE_CATALOGUE_DIR}/LINGUAS
  COMMENT "Translating the metadata")
add_custom_target(translated_metadata ALL
  DEPENDS ${WINGMERE_DESKTOP_ENTRY} ${WINGMERE_METAINFO})
add_dependencies(translated_metadata catalogues)
install(FILES ${WINGMERE_DESKTOP_ENTRY}
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${WINGMERE_METAINFO}
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${CMAKE_BINARY_DIR}/data/wingmere2.6
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

# The licences and the history travel with the game wherever it goes.
install(FILES data/copyright data/changelog
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/wingmere2)
