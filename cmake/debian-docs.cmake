# The .deb's documents as Debian keeps them: the project's changelog, the package's changelog
# and the manual pages (English, and Polish under pl/), compressed with gzip -9n, whose output
# holds no name and no time.
#   TRELIN_DEB_RELEASE     the package's revision
#   TRELIN_DEB_CHANGELOG   changelog.gz (CHANGELOG.md) and changelog.Debian.gz
#   TRELIN_MAN_PAGES, TRELIN_MAN_PAGES_PL   NAME.1.gz of each program built
set(TRELIN_DEB_RELEASE 1)
set(deb_version ${PROJECT_VERSION}-${TRELIN_DEB_RELEASE})
file(STRINGS ${CMAKE_SOURCE_DIR}/packaging/changelog latest LIMIT_COUNT 1)
string(FIND "${latest}" "trelin (${deb_version}) " at)
if(NOT at EQUAL 0)
  message(FATAL_ERROR "packaging/changelog: the latest entry is not version ${deb_version}; "
                      "add one above it")
endif()

find_program(TRELIN_GZIP gzip REQUIRED)
set(deb_docs ${CMAKE_BINARY_DIR}/package/deb)
function(trelin_deb_gzip source target)  # [COPY]: the bytes as they are, with no @VAR@ filled
  set(TRELIN_VERSION ${PROJECT_VERSION})
  if(ARGN STREQUAL "COPY")
    configure_file(${source} ${deb_docs}/${target} COPYONLY)
  else()
    configure_file(${source} ${deb_docs}/${target} @ONLY)
  endif()
  execute_process(COMMAND ${TRELIN_GZIP} -9n -c ${deb_docs}/${target}
                  OUTPUT_FILE ${deb_docs}/${target}.gz RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "gzip could not compress ${deb_docs}/${target}")
  endif()
endfunction()

trelin_deb_gzip(${CMAKE_SOURCE_DIR}/CHANGELOG.md changelog COPY)
trelin_deb_gzip(${CMAKE_SOURCE_DIR}/packaging/changelog changelog.Debian)
set(TRELIN_DEB_CHANGELOG ${deb_docs}/changelog.gz ${deb_docs}/changelog.Debian.gz)
set(TRELIN_MAN_PAGES)
set(TRELIN_MAN_PAGES_PL)
foreach(program ${trelin_programs})
  trelin_deb_gzip(${CMAKE_SOURCE_DIR}/packaging/man/${program}.1 man/${program}.1)
  trelin_deb_gzip(${CMAKE_SOURCE_DIR}/packaging/man/pl/${program}.1 man/pl/${program}.1)
  list(APPEND TRELIN_MAN_PAGES ${deb_docs}/man/${program}.1.gz)
  list(APPEND TRELIN_MAN_PAGES_PL ${deb_docs}/man/pl/${program}.1.gz)
endforeach()
