# What the packages hold, and the packages CPack makes of it (scripts/package.sh): on Windows a
# portable zip and a per-user installer (NSIS), on Linux a .deb. Every package has the manual
# (podrecznik.txt) beside the READMEs and the example scenery, a simulator folder "przyklad".
#   zip:       trelin.exe, trelin-cli.exe, trelin.ini (the template), przyklad, the documents
#   installer: the same with trelin.ini.template in place of trelin.ini, so that the program
#              folder is the user's own (%LOCALAPPDATA%\Trelin), made from the template; the first
#              start copies przyklad there, where the user may write
#   .deb:      /usr/bin/trelin, /usr/bin/trelin-cli, /usr/share/trelin/ (the template, przyklad),
#              the desktop entry, the icon, the manual pages and the documents; the program folder
#              is ~/.local/share/trelin
# Two packagings of one commit are the same bytes: every file in a package has the commit's time
# (SOURCE_DATE_EPOCH, which scripts/package.sh sets), and every package lists its files in sorted
# order (packaging/staged-files.cmake, packaging/sorted-zip.cmake); the programs hold no path of
# the machine that built them (cmake/build-flags.cmake).

# Shown as the .deb's maintainer and in its changelog.
set(TRELIN_PACKAGE_CONTACT "Trelin developers <trelin@example.org>" CACHE STRING
    "Name and address of the packages' maintainer")

# The users' trelin.ini: the example's settings with an empty simulator folder, and a comment
# saying what goes there. Comment lines start with //.
file(READ ${CMAKE_SOURCE_DIR}/examples/trelin.ini.in trelin_ini)
string(REGEX REPLACE "^//[^\n]*\n" "// Konfiguracja programu Trelin.\n" trelin_ini "${trelin_ini}")
string(REPLACE "[Sciezka dostepu]\n@TRELIN_EXAMPLE_SIM@"
  "[Sciezka dostepu]\n// Wpisz w pustym wierszu ponizej glowny folder symulatora, ten z podfolderem scenery, np. C:\\Symulator\n"
  trelin_ini "${trelin_ini}")
string(REPLACE "[Konfiguracja slupow]\n"
  "[Konfiguracja slupow]\n// Przyklady: wpisz tu modele slupow sieci trakcyjnej swojej scenerii.\n"
  trelin_ini "${trelin_ini}")
if(trelin_ini MATCHES "@TRELIN_EXAMPLE_SIM@")
  message(FATAL_ERROR "examples/trelin.ini.in: the simulator folder line was not found")
endif()
set(TRELIN_INI_TEMPLATE ${CMAKE_BINARY_DIR}/package/trelin.ini)
file(WRITE ${CMAKE_BINARY_DIR}/package/trelin.ini.in "${trelin_ini}")
configure_file(${CMAKE_BINARY_DIR}/package/trelin.ini.in ${TRELIN_INI_TEMPLATE} @ONLY
               NEWLINE_STYLE CRLF)

set(trelin_programs trelin-cli)
if(TARGET trelin)
  list(PREPEND trelin_programs trelin)
endif()

if(WIN32)
  # The texts as Windows editors show them, with CR LF, and otherwise byte for byte.
  set(windows_texts)
  foreach(text packaging/README-pl.txt packaging/README-en.txt docs/podrecznik.txt LICENSE)
    get_filename_component(name ${text} NAME)
    if(NOT name MATCHES "[.]txt$")
      string(APPEND name .txt)
    endif()
    file(READ ${CMAKE_SOURCE_DIR}/${text} content)
    string(REPLACE "\r\n" "\n" content "${content}")
    string(REPLACE "\n" "\r\n" content "${content}")
    set(copy ${CMAKE_BINARY_DIR}/package/${name})
    file(WRITE ${copy}.new "${content}")
    file(COPY_FILE ${copy}.new ${copy} ONLY_IF_DIFFERENT)
    file(REMOVE ${copy}.new)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${text})
    list(APPEND windows_texts ${copy})
  endforeach()
  install(TARGETS ${trelin_programs} RUNTIME DESTINATION . COMPONENT program)
  install(FILES ${windows_texts} DESTINATION . COMPONENT program)
  install(DIRECTORY ${CMAKE_SOURCE_DIR}/examples/sim/ DESTINATION przyklad COMPONENT program)
  install(FILES ${TRELIN_INI_TEMPLATE} DESTINATION . COMPONENT portable EXCLUDE_FROM_ALL)
  install(FILES ${TRELIN_INI_TEMPLATE} DESTINATION . RENAME trelin.ini.template
          COMPONENT installed EXCLUDE_FROM_ALL)
  set(CPACK_GENERATOR ZIP NSIS)
  set(CPACK_PACKAGE_FILE_NAME trelin-${PROJECT_VERSION}-windows-x64)
  set(CPACK_PACKAGE_INSTALL_DIRECTORY Trelin)
  set(CPACK_NSIS_PACKAGE_NAME "Trelin ${PROJECT_VERSION}")
  set(CPACK_NSIS_TRELIN_ICON ${CMAKE_SOURCE_DIR}/packaging/trelin.ico)
  set(CPACK_NSIS_TRELIN_BITMAP ${CMAKE_SOURCE_DIR}/packaging/installer.bmp)
  set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_BINARY_DIR}/package/LICENSE.txt)
  # The NSIS template of packaging/ (per user) in place of CPack's (for all users).
  set(CPACK_MODULE_PATH ${CMAKE_SOURCE_DIR}/packaging)
  # Which components each package takes, and the installer's file name.
  set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_BINARY_DIR}/package/per-generator.cmake)
  file(WRITE ${CPACK_PROJECT_CONFIG_FILE} "
set(project \"${CMAKE_BINARY_DIR};${PROJECT_NAME}\")
if(CPACK_GENERATOR STREQUAL \"NSIS\")
  set(CPACK_INSTALL_CMAKE_PROJECTS \"\${project};program;/;\${project};installed;/\")
  set(CPACK_PACKAGE_FILE_NAME \"\${CPACK_PACKAGE_FILE_NAME}-setup\")
else()
  set(CPACK_INSTALL_CMAKE_PROJECTS \"\${project};program;/;\${project};portable;/\")
endif()
")
else()
  include(${CMAKE_SOURCE_DIR}/cmake/debian-docs.cmake)
  install(TARGETS ${trelin_programs} RUNTIME DESTINATION bin COMPONENT program)
  install(FILES ${TRELIN_INI_TEMPLATE} DESTINATION share/trelin RENAME trelin.ini.template
          COMPONENT program)
  install(DIRECTORY ${CMAKE_SOURCE_DIR}/examples/sim/ DESTINATION share/trelin/przyklad
          COMPONENT program)
  install(FILES ${CMAKE_SOURCE_DIR}/packaging/trelin.desktop DESTINATION share/applications
          COMPONENT program)
  install(FILES ${CMAKE_SOURCE_DIR}/packaging/trelin.png
          DESTINATION share/icons/hicolor/256x256/apps COMPONENT program)
  install(FILES ${CMAKE_SOURCE_DIR}/packaging/README-pl.txt ${CMAKE_SOURCE_DIR}/packaging/README-en.txt
          ${CMAKE_SOURCE_DIR}/docs/podrecznik.txt ${CMAKE_SOURCE_DIR}/packaging/copyright
          ${TRELIN_DEB_CHANGELOG} DESTINATION share/doc/trelin COMPONENT program)
  install(FILES ${CMAKE_SOURCE_DIR}/packaging/lintian-overrides DESTINATION share/lintian/overrides
          RENAME trelin COMPONENT program)
  install(FILES ${TRELIN_MAN_PAGES} DESTINATION share/man/man1 COMPONENT program)
  install(FILES ${TRELIN_MAN_PAGES_PL} DESTINATION share/man/pl/man1 COMPONENT program)
  set(CPACK_GENERATOR DEB)
  set(CPACK_INSTALL_CMAKE_PROJECTS "${CMAKE_BINARY_DIR};${PROJECT_NAME};program;/")
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_RELEASE ${TRELIN_DEB_RELEASE})
  set(CPACK_DEBIAN_PACKAGE_SECTION utils)
  # The libraries from what the programs link (libqt6widgets6 and the others); the windows need a
  # platform plugin besides, which Debian packages apart.
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  if(TARGET trelin)
    set(CPACK_DEBIAN_PACKAGE_DEPENDS qt6-qpa-plugins)
  endif()
endif()

set(CPACK_PACKAGE_NAME trelin)
set(CPACK_PACKAGE_VENDOR Trelin)
set(CPACK_PACKAGE_CONTACT "${TRELIN_PACKAGE_CONTACT}")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Adds overhead wires to rail-simulator sceneries")
# Debian's lines of at most 80 characters.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
  "Trelin finds the catenary poles of a scenery, joins them into spans and\n"
  "writes a scenery module that draws the wires. A map of problem poles,\n"
  "manual wiring and wire removal work from its pole data. Polish interface.")
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/packages)
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_SOURCE_DIR}/packaging/staged-files.cmake)
set(CPACK_POST_BUILD_SCRIPTS ${CMAKE_SOURCE_DIR}/packaging/sorted-zip.cmake)
include(CPack)
