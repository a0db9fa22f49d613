# What the packages say of the release, each taken from one place: the
# copyright line and the licence's text from LICENSE, and the release's date,
# TORMIK_RELEASE_DATE (YYYY-MM-DD), which the changelog, the metainfo and the
# manual pages give.
#   TORMIK_COPYRIGHT          "2026 Tormik maintainers"
#   TORMIK_LICENSE_PARAGRAPH  the licence's terms as a copyright file's
#                             License paragraph (each line indented, "."
#                             for an empty one)
#   TORMIK_RELEASE_EPOCH      the date's midnight UTC in seconds
#   TORMIK_RELEASE_RFC2822    the date as the changelog writes it
include_guard(GLOBAL)

set(TORMIK_LICENSE_FILE ${PROJECT_SOURCE_DIR}/LICENSE)
set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
             ${TORMIK_LICENSE_FILE})
file(STRINGS ${TORMIK_LICENSE_FILE} copyright_line REGEX "^Copyright \\(c\\) " LIMIT_COUNT 1)
string(REGEX REPLACE "^Copyright \\(c\\) " "" TORMIK_COPYRIGHT "${copyright_line}")

# The terms are everything after the copyright line and its blank line.
file(READ ${TORMIK_LICENSE_FILE} licence)
string(FIND "${licence}" "${copyright_line}\n\n" at)
string(LENGTH "${copyright_line}\n\n" skip)
math(EXPR at "${at} + ${skip}")
string(SUBSTRING "${licence}" ${at} -1 terms)
string(STRIP "${terms}" terms)
string(REGEX REPLACE "\n\n" "\n.\n" terms "${terms}")
string(REPLACE "\n" "\n " TORMIK_LICENSE_PARAGRAPH " ${terms}")

find_program(DATE date REQUIRED)
foreach(form IN ITEMS "EPOCH;+%s" "RFC2822;-R")
  list(GET form 0 name)
  list(GET form 1 format)
  execute_process(COMMAND ${DATE} -u -d "${TORMIK_RELEASE_DATE} 00:00:00 UTC" ${format}
                  OUTPUT_VARIABLE TORMIK_RELEASE_${name} OUTPUT_STRIP_TRAILING_WHITESPACE
                  COMMAND_ERROR_IS_FATAL ANY)
endforeach()
