# tormik_check_imports(NAME TARGETS target...)
# Adds the test NAME, which lists the DLLs that each target's executable
# imports and fails on any that is not the system's own.
function(tormik_check_imports name)
  cmake_parse_arguments(PARSE_ARGV 1 CHECK "" "" "TARGETS")
  set(executables)
  foreach(target IN LISTS CHECK_TARGETS)
    list(APPEND executables $<TARGET_FILE:${target}>)
  endforeach()
  add_test(NAME ${name}
    COMMAND ${CMAKE_COMMAND} -DOBJDUMP=${CMAKE_OBJDUMP} "-DEXECUTABLES=${executables}"
            -P ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/CheckWindowsImports.cmake)
endfunction()
