# Run by cpack on the zip it made (CPACK_POST_BUILD_SCRIPTS), which holds
# the files in the order the file system lists them and with their owner's
# user and group, both of which differ from one build machine to another:
# the zip is made again with Info-ZIP from the same files in the order of
# their names, without owners (-X), without folder entries (-D), as
# CPack's. The times are SOURCE_DATE_EPOCH (StagedFileTimes.cmake), the
# clock UTC's (CPackTimes.cmake).
find_program(ZIP zip REQUIRED)
cmake_path(GET CPACK_TEMPORARY_DIRECTORY PARENT_PATH top)
file(GLOB_RECURSE names LIST_DIRECTORIES false RELATIVE ${top} ${CPACK_TEMPORARY_DIRECTORY}/*)
list(SORT names)
list(JOIN names "\n" listing)
file(WRITE ${top}/zip-order.txt "${listing}\n")
foreach(zip IN LISTS CPACK_PACKAGE_FILES)
  file(REMOVE ${zip})
  execute_process(COMMAND ${ZIP} -X -D -q -9 ${zip} -@
                  INPUT_FILE ${top}/zip-order.txt WORKING_DIRECTORY ${top}
                  COMMAND_ERROR_IS_FATAL ANY)
endforeach()
