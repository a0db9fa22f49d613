# The same commit, built in another folder at another time, gives the same
# bytes: no build folder in the objects, no link time in a Windows program,
# and every time the packages record taken from SOURCE_DATE_EPOCH, which
# is the last commit's time unless the environment sets it (as a build from
# a source archive without its history must; the release's date is used
# then).
#   TORMIK_SOURCE_DATE_EPOCH   the time, in seconds
include_guard(GLOBAL)

if(DEFINED ENV{SOURCE_DATE_EPOCH})
  set(TORMIK_SOURCE_DATE_EPOCH $ENV{SOURCE_DATE_EPOCH})
else()
  find_package(Git QUIET)
  if(GIT_FOUND)
    execute_process(COMMAND ${GIT_EXECUTABLE} log -1 --format=%ct
                    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
                    OUTPUT_VARIABLE TORMIK_SOURCE_DATE_EPOCH
                    OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  endif()
  if(NOT TORMIK_SOURCE_DATE_EPOCH)
    set(TORMIK_SOURCE_DATE_EPOCH ${TORMIK_RELEASE_EPOCH})
  endif()
endif()

if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-ffile-prefix-map=${PROJECT_SOURCE_DIR}=.>)
  cmake_path(IS_PREFIX PROJECT_SOURCE_DIR ${PROJECT_BINARY_DIR} binary_inside)
  if(NOT binary_inside)
    add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-ffile-prefix-map=${PROJECT_BINARY_DIR}=build>)
  endif()
endif()
if(WIN32)
  add_link_options(-Wl,--no-insert-timestamp)
endif()
