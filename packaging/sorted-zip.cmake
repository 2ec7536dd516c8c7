# Run by CPack after it made the zip (CPACK_POST_BUILD_SCRIPTS): the zip made again by Info-ZIP
# from the staged files in sorted order, with no owner and no time but the files' own (which
# packaging/staged-files.cmake set), so that packaging one commit twice, on any machine and as
# any user, gives the same bytes. CPack's zip keeps the file system's order and the owner.
if(NOT CPACK_GENERATOR STREQUAL "ZIP")
  return()
endif()
find_program(TRELIN_ZIP zip)
if(NOT TRELIN_ZIP)
  message(FATAL_ERROR "zip (Info-ZIP) is needed to make the zip in sorted order")
endif()
get_filename_component(top ${CPACK_TEMPORARY_DIRECTORY} DIRECTORY)
get_filename_component(name ${CPACK_TEMPORARY_DIRECTORY} NAME)
file(GLOB_RECURSE files RELATIVE ${top} ${CPACK_TEMPORARY_DIRECTORY}/*)
string(REPLACE ";" "\n" list "${files}\n")
file(WRITE ${top}/${name}.list "${list}")
foreach(package ${CPACK_PACKAGE_FILES})
  file(REMOVE ${package})
  # -X: no owner, no extra times; -D: no folder entries, whose times the unpacking sets anyway.
  # The times are kept in the zip's local time: UTC, the same everywhere.
  execute_process(COMMAND ${CMAKE_COMMAND} -E env TZ=UTC ${TRELIN_ZIP} -X -D -q -9 ${package} -@
                  INPUT_FILE ${top}/${name}.list WORKING_DIRECTORY ${top} RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "zip could not make ${package}")
  endif()
endforeach()
