# Run by cpack on the installed files before it packages them
# (CPACK_PRE_BUILD_SCRIPTS): every file and folder gets the time
# SOURCE_DATE_EPOCH, which the DEB generator gives its own entries while
# the archive generators take each file's.
execute_process(COMMAND find ${CPACK_TEMPORARY_DIRECTORY} -exec
                        touch -h -d @$ENV{SOURCE_DATE_EPOCH} {} +
                COMMAND_ERROR_IS_FATAL ANY)
