# The static Qt for Windows that scripts/build-qt-mingw.sh builds into its cache (the folder that
# the script names for its configuration, or TRELIN_QT_MINGW_PREFIX), found with the host's Qt
# tools.
if(NOT TRELIN_QT_MINGW_PREFIX)
  execute_process(COMMAND bash ${CMAKE_SOURCE_DIR}/scripts/build-qt-mingw.sh --print-prefix
                  OUTPUT_VARIABLE TRELIN_QT_MINGW_PREFIX OUTPUT_STRIP_TRAILING_WHITESPACE)
endif()
set(TRELIN_QT_MINGW_PREFIX ${TRELIN_QT_MINGW_PREFIX} CACHE PATH "The static Qt for Windows")
list(PREPEND CMAKE_FIND_ROOT_PATH ${TRELIN_QT_MINGW_PREFIX})
list(PREPEND CMAKE_PREFIX_PATH ${TRELIN_QT_MINGW_PREFIX}/lib/cmake)
set(QT_HOST_PATH /usr CACHE PATH "The host's Qt, whose moc, rcc and uic the build runs")
set(QT_HOST_PATH_CMAKE_DIR /usr/lib/x86_64-linux-gnu/cmake CACHE PATH "")
