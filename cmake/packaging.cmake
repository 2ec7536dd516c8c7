# What the packages hold, and the packages CPack makes of it (scripts/package.sh): on Windows a
# portable zip and a per-user installer (NSIS), on Linux a .deb.
#   zip:       trelin.exe, trelin-cli.exe, trelin.ini (the template), the READMEs, the manual,
#              the licence
#   installer: the same with trelin.ini.template in place of trelin.ini, so that the program
#              folder is the user's own (%LOCALAPPDATA%\Trelin), made from the template
#   .deb:      /usr/bin/trelin, /usr/bin/trelin-cli, /usr/share/trelin/trelin.ini.template, the
#              desktop entry and the icon, the READMEs, the manual and the licence (copyright) in
#              /usr/share/doc/trelin; the program folder is ~/.local/share/trelin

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
  foreach(language pl en)
    configure_file(${CMAKE_SOURCE_DIR}/packaging/README-${language}.txt
                   ${CMAKE_BINARY_DIR}/package/README-${language}.txt @ONLY NEWLINE_STYLE CRLF)
  endforeach()
  install(TARGETS ${trelin_programs} RUNTIME DESTINATION . COMPONENT program)
  install(FILES ${CMAKE_BINARY_DIR}/package/README-pl.txt ${CMAKE_BINARY_DIR}/package/README-en.txt
          DESTINATION . COMPONENT program)
  # The manual and the licence beside the READMEs, with Windows line ends as they have.
  configure_file(${CMAKE_SOURCE_DIR}/docs/podrecznik.txt ${CMAKE_BINARY_DIR}/package/podrecznik.txt
                 @ONLY NEWLINE_STYLE CRLF)
  configure_file(${CMAKE_SOURCE_DIR}/LICENSE ${CMAKE_BINARY_DIR}/package/LICENSE.txt @ONLY
                 NEWLINE_STYLE CRLF)
  install(FILES ${CMAKE_BINARY_DIR}/package/podrecznik.txt ${CMAKE_BINARY_DIR}/package/LICENSE.txt
          DESTINATION . COMPONENT program)
  install(FILES ${TRELIN_INI_TEMPLATE} DESTINATION . COMPONENT portable EXCLUDE_FROM_ALL)
  install(FILES ${TRELIN_INI_TEMPLATE} DESTINATION . RENAME trelin.ini.template
          COMPONENT installed EXCLUDE_FROM_ALL)
  set(CPACK_GENERATOR ZIP NSIS)
  set(CPACK_PACKAGE_FILE_NAME trelin-${PROJECT_VERSION}-windows-x64)
  set(CPACK_PACKAGE_INSTALL_DIRECTORY Trelin)
  set(CPACK_NSIS_PACKAGE_NAME "Trelin ${PROJECT_VERSION}")
  set(CPACK_NSIS_TRELIN_ICON ${CMAKE_SOURCE_DIR}/packaging/trelin.ico)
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
  install(TARGETS ${trelin_programs} RUNTIME DESTINATION bin COMPONENT program)
  install(FILES ${TRELIN_INI_TEMPLATE} DESTINATION share/trelin RENAME trelin.ini.template
          COMPONENT program)
  install(FILES ${CMAKE_SOURCE_DIR}/packaging/trelin.desktop DESTINATION share/applications
          COMPONENT program)
  install(FILES ${CMAKE_SOURCE_DIR}/packaging/trelin.png
          DESTINATION share/icons/hicolor/256x256/apps COMPONENT program)
  install(FILES ${CMAKE_SOURCE_DIR}/packaging/README-pl.txt ${CMAKE_SOURCE_DIR}/packaging/README-en.txt
          ${CMAKE_SOURCE_DIR}/docs/podrecznik.txt DESTINATION share/doc/trelin COMPONENT program)
  install(FILES ${CMAKE_SOURCE_DIR}/LICENSE DESTINATION share/doc/trelin RENAME copyright
          COMPONENT program)
  set(CPACK_GENERATOR DEB)
  set(CPACK_INSTALL_CMAKE_PROJECTS "${CMAKE_BINARY_DIR};${PROJECT_NAME};program;/")
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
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
set(CPACK_PACKAGE_CONTACT "Trelin developers")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Adds overhead wires to rail-simulator sceneries")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
  "Trelin reads a scenery with all the files it includes, finds the catenary poles, joins them\n"
  "into spans and writes a scenery module that draws the wires. A diagnostic map, manual\n"
  "wiring and wire removal work from its pole data. The interface is Polish.")
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/packages)
include(CPack)
