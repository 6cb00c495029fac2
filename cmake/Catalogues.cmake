# The game's languages: the catalogues in po/ compiled into the desktop's
# game itself (catalogue.cpp, a table of every text in every language), so
# nothing is installed beside the game and no system locale is needed; and
# for the page, the same table without its translations
# (catalogue_web.cpp) and every language's texts (page_texts.json), of
# which the page fetches only the language it speaks. Included by the
# desktop's build and the web's, with WINGMERE_TOP the top of the source
# tree; sets WINGMERE_CATALOGUE_SOURCE, WINGMERE_WEB_CATALOGUE_SOURCE and
# WINGMERE_PAGE_TEXTS, and the languages beside German: WINGMERE_LANGUAGES,
# their codes, WINGMERE_CATALOGUES, their files, and WINGMERE_CATALOGUE_DIR,
# a folder of po/LINGUAS and every catalogue it names, those the build makes
# from another's too (Serbian in Latin letters from the Cyrillic), as msgfmt
# reads one.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
# po/LINGUAS is the one list of the languages the game ships, in its order
# (words before a #); a catalogue in po/ that it does not name is not built.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
             ${WINGMERE_TOP}/po/LINGUAS)
file(STRINGS ${WINGMERE_TOP}/po/LINGUAS linguas_lines ENCODING UTF-8)
set(WINGMERE_LANGUAGES)
foreach(line IN LISTS linguas_lines)
  string(REGEX REPLACE "#.*" "" line "${line}")
  string(REGEX MATCHALL "[^ \t]+" codes "${line}")
  list(APPEND WINGMERE_LANGUAGES ${codes})
endforeach()
# A language with a modifier and no file of its own (sr@latin) is made from
# the plain one's, once that is written.
set(WINGMERE_CATALOGUES)
foreach(code IN LISTS WINGMERE_LANGUAGES)
  string(REGEX REPLACE "@.*" "" plain "${code}")
  if(code STREQUAL plain OR EXISTS ${WINGMERE_TOP}/po/${code}.po)
    list(APPEND WINGMERE_CATALOGUES ${WINGMERE_TOP}/po/${code}.po)
  elseif(EXISTS ${WINGMERE_TOP}/po/${plain}.po)
    list(APPEND WINGMERE_CATALOGUES ${WINGMERE_TOP}/po/${plain}.po)
  endif()
endforeach()
list(REMOVE_DUPLICATES WINGMERE_CATALOGUES)
set(WINGMERE_CATALOGUE_SOURCE ${CMAKE_BINARY_DIR}/catalogue/catalogue.cpp)
set(WINGMERE_WEB_CATALOGUE_SOURCE
    ${CMAKE_BINARY_DIR}/catalogue/catalogue_web.cpp)
set(WINGMERE_PAGE_TEXTS ${CMAKE_BINARY_DIR}/catalogue/page_texts.json)
set(WINGMERE_CATALOGUE_DIR ${CMAKE_BINARY_DIR}/catalogue/po)
add_custom_command(
  OUTPUT ${WINGMERE_CATALOGUE_SOURCE} ${WINGMERE_WEB_CATALOGUE_SOURCE}
         ${WINGMERE_PAGE_TEXTS} ${WINGMERE_CATALOGUE_DIR}/LINGUAS
  COMMAND Python3::Interpreter ${WINGMERE_TOP}/tools/catalogues.py compile
          ${WINGMERE_TOP} ${CMAKE_BINARY_DIR}/catalogue
  DEPENDS ${WINGMERE_CATALOGUES} ${WINGMERE_TOP}/po/LINGUAS
          ${WINGMERE_TOP}/po/wingmere2.pot
          ${WINGMERE_TOP}/src/platform/web/texts.json
          ${WINGMERE_TOP}/tools/catalogues.py
  COMMENT "Compiling the languages' catalogues")
# The one target that runs it, which every other that reads its files
# depends on, so that no two run it at once.
add_custom_target(catalogues DEPENDS ${WINGMERE_CATALOGUE_SOURCE}
                  ${WINGMERE_PAGE_TEXTS} ${WINGMERE_CATALOGUE_DIR}/LINGUAS)
