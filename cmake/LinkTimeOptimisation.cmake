# The Windows programs as shipped are optimised across their libraries when
# they are linked, for size. The libraries' objects hold plain code as well,
# which every other executable (the tests, the benchmarks' runners) links
# as it is: GCC 12's mingw-w64 stops with an internal compiler error when it
# optimises GoogleTest at link time.
if(WIN32 AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_BUILD_TYPE STREQUAL "MinSizeRel")
  set(TORMIK_LINK_TIME_OPTIMISATION ON)
  add_link_options(-fno-lto)
else()
  set(TORMIK_LINK_TIME_OPTIMISATION OFF)
endif()

# Objects that a shipped program may optimise when it is linked.
function(tormik_optimisable_objects)
  if(TORMIK_LINK_TIME_OPTIMISATION)
    foreach(target IN LISTS ARGN)
      target_compile_options(${target} PRIVATE -flto -ffat-lto-objects)
    endforeach()
  endif()
endfunction()

# A program linked with its objects optimised as one.
function(tormik_link_time_optimised target)
  if(TORMIK_LINK_TIME_OPTIMISATION)
    tormik_optimisable_objects(${target})
    target_link_options(${target} PRIVATE -flto)
  endif()
endfunction()
