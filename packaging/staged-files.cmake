# Run by CPack on the staged files of each package (CPACK_PRE_BUILD_SCRIPTS), so that packaging
# one commit twice gives the same bytes: every file and folder takes the time SOURCE_DATE_EPOCH
# (the commit's, set by scripts/package.sh), and the installer lists its files in sorted order
# rather than in the order the file system hands them out.
set(staged ${CPACK_TEMPORARY_DIRECTORY})
file(GLOB_RECURSE entries LIST_DIRECTORIES true RELATIVE ${staged} ${staged}/*)

# Folders made on the way take the umask of whoever packages; the packages give them one mode.
set(folders ${staged})
foreach(entry ${entries})
  if(IS_DIRECTORY ${staged}/${entry} AND NOT IS_SYMLINK ${staged}/${entry})
    list(APPEND folders ${staged}/${entry})
  endif()
endforeach()
file(CHMOD ${folders} PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                                  WORLD_READ WORLD_EXECUTE)

if(DEFINED ENV{SOURCE_DATE_EPOCH})
  set(paths ${staged})
  foreach(entry ${entries})
    list(APPEND paths ${staged}/${entry})
  endforeach()
  execute_process(COMMAND touch --no-dereference --date=@$ENV{SOURCE_DATE_EPOCH} ${paths}
                  RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "The staged files could not take the time SOURCE_DATE_EPOCH")
  endif()
endif()

# The installer's lines for packaging/NSIS.template.in: each folder, then its files, in sorted
# order; removal files first and folders deepest first.
if(CPACK_GENERATOR STREQUAL "NSIS")
  set(install "  SetOutPath \"$INSTDIR\"\n")
  set(delete_files "")
  set(delete_folders "")
  foreach(entry ${entries})
    string(REPLACE "/" "\\" windows "${entry}")
    if(IS_DIRECTORY ${staged}/${entry})
      string(APPEND install "  SetOutPath \"$INSTDIR\\${windows}\"\n")
      string(PREPEND delete_folders "  RMDir \"$INSTDIR\\${windows}\"\n")
    else()
      string(APPEND install "  File \"/oname=$INSTDIR\\${windows}\" \"${staged}/${entry}\"\n")
      string(APPEND delete_files "  Delete \"$INSTDIR\\${windows}\"\n")
    endif()
  endforeach()
  set(TRELIN_NSIS_INSTALL "${install}  SetOutPath \"$INSTDIR\"")
  set(TRELIN_NSIS_DELETE "${delete_files}${delete_folders}")
endif()
