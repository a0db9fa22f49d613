# tormik_program_resources(TARGET DESCRIPTION text LANGUAGE hex [MANIFEST_PART file])
# Gives a Windows program its icon, manifest and version resource, the
# version taken from the project's, so that every program and the archive
# name the same one. LANGUAGE is the version block's language (0419 for
# Russian, 0409 for English), in which DESCRIPTION is written; MANIFEST_PART
# holds the program's own elements of its manifest.
include_guard(GLOBAL)

function(tormik_program_resources target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "DESCRIPTION;LANGUAGE;MANIFEST_PART" "")
  # The copyright is the licence's (Release.cmake).
  set(TORMIK_COPYRIGHT "© ${TORMIK_COPYRIGHT}")
  # The version's fixed part is four numbers, the missing ones 0.
  set(TORMIK_VERSION_COMMAS)
  foreach(part MAJOR MINOR PATCH TWEAK)
    if(PROJECT_VERSION_${part} STREQUAL "")
      list(APPEND TORMIK_VERSION_COMMAS 0)
    else()
      list(APPEND TORMIK_VERSION_COMMAS ${PROJECT_VERSION_${part}})
    endif()
  endforeach()
  list(JOIN TORMIK_VERSION_COMMAS "," TORMIK_VERSION_COMMAS)
  set(TORMIK_NAME ${target})
  set(TORMIK_DESCRIPTION "${arg_DESCRIPTION}")
  set(TORMIK_LANGUAGE ${arg_LANGUAGE})
  set(TORMIK_ICON ${PROJECT_SOURCE_DIR}/app/resources/tormik.ico)
  set(TORMIK_MANIFEST ${CMAKE_CURRENT_BINARY_DIR}/${target}.manifest)
  set(TORMIK_MANIFEST_PARTS)
  if(arg_MANIFEST_PART)
    file(READ ${arg_MANIFEST_PART} TORMIK_MANIFEST_PARTS)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${arg_MANIFEST_PART})
  endif()
  set(here ${PROJECT_SOURCE_DIR}/packaging/windows)
  configure_file(${here}/Program.manifest.in ${TORMIK_MANIFEST} @ONLY)
  configure_file(${here}/Program.rc.in ${CMAKE_CURRENT_BINARY_DIR}/${target}.rc @ONLY)
  target_sources(${target} PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/${target}.rc)
  # windres reads the icon and the manifest, which CMake does not see.
  set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/${target}.rc PROPERTIES
    OBJECT_DEPENDS "${TORMIK_ICON};${TORMIK_MANIFEST}")
endfunction()
