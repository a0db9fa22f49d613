# cmake -DCPACK=... -DOBJDUMP=... -DCONFIG=CPackConfig.cmake -DSCRATCH=dir
#       -DARCHIVE=name -DVERSION=1.2.3.4 -DEMULATOR=runner|prefix
#       -DWINDOW_TESTS=win32_window_tests.exe -DLICENSE=LICENSE
#       -DMAPS=Project_Tormik.map|tormik-eeprom.map -DBINARY_DIR=build-windows
#       -P CheckPortableArchive.cmake
# Makes the archive, unpacks it and checks what a user finds in it: the
# programs, which run from there, with ASLR and NX, the text
# on their use, the licence, the notice of every library that the linker
# maps show linked into them and of nothing else, and the licence texts the
# notices point to.
cmake_minimum_required(VERSION 3.25)
string(REPLACE "|" ";" emulator "${EMULATOR}")

function(fail)
  list(JOIN ARGN "" text)
  message(FATAL_ERROR "${text}")
endfunction()

file(REMOVE_RECURSE ${SCRATCH})
file(MAKE_DIRECTORY ${SCRATCH}/unpacked ${SCRATCH}/work)
execute_process(COMMAND ${CPACK} --config ${CONFIG} -B ${SCRATCH}
                RESULT_VARIABLE failed OUTPUT_VARIABLE out ERROR_VARIABLE out)
set(zip ${SCRATCH}/${ARCHIVE}.zip)
if(failed OR NOT EXISTS ${zip})
  fail("cpack made no ${ARCHIVE}.zip:\n${out}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E tar xf ${zip}
                WORKING_DIRECTORY ${SCRATCH}/unpacked RESULT_VARIABLE failed)
if(failed)
  fail("${zip} does not unpack")
endif()

# One folder named like the archive, with the programs and the texts.
set(expected ${ARCHIVE}/GPL-3.txt ${ARCHIVE}/LICENSE.txt ${ARCHIVE}/Project_Tormik.exe ${ARCHIVE}/README.txt
             ${ARCHIVE}/THIRD-PARTY-NOTICES.txt ${ARCHIVE}/tormik-eeprom.exe)
file(GLOB_RECURSE found RELATIVE ${SCRATCH}/unpacked ${SCRATCH}/unpacked/*)
list(SORT found)
if(NOT found STREQUAL expected)
  fail("the archive holds ${found}; expected ${expected}")
endif()
set(folder ${SCRATCH}/unpacked/${ARCHIVE})

# The texts: plain ASCII, CRLF line ends only, for Notepad. Read as bytes,
# "0d 0a " for each CRLF, since a text read drops the CRs.
foreach(name IN ITEMS README.txt LICENSE.txt THIRD-PARTY-NOTICES.txt GPL-3.txt)
  file(READ ${folder}/${name} hex HEX)
  string(REGEX REPLACE "(..)" "\\1 " bytes "${hex}")
  string(REPLACE "0d 0a " "" bare "${bytes}")
  if(bare MATCHES "(^| )(0d|0a) ")
    fail("${name} has a line end other than CRLF")
  endif()
  if(bare MATCHES "(^| )([89a-f].|0.|1.|7f) ")
    fail("${name} has a character other than printable ASCII")
  endif()
endforeach()

# The licence is the project's.
file(READ ${folder}/LICENSE.txt shipped)
file(READ ${LICENSE} licence)
if(NOT shipped STREQUAL licence)
  fail("LICENSE.txt is not LICENSE")
endif()

# Every file of the toolchain's that a linker map names as linked (an
# archive a member was taken from, an object loaded whole) is named by a
# notice; the project's own objects are relative or in the build folder,
# and the link-time optimiser's are temporary.
string(REPLACE "|" ";" maps "${MAPS}")
set(linked)
foreach(map IN LISTS maps)
  file(STRINGS ${map} lines REGEX "^(/[^ (]+\\(|LOAD /[^ ]+\\.o$)")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^(LOAD )?(/[^ (]+).*" "\\2" path "${line}")
    cmake_path(IS_PREFIX BINARY_DIR "${path}" own)
    if(NOT own AND NOT path MATCHES "\\.ltrans[0-9]*\\.ltrans\\.o$")
      cmake_path(GET path FILENAME name)
      list(APPEND linked ${name})
    endif()
  endforeach()
endforeach()
list(REMOVE_DUPLICATES linked)
file(STRINGS ${folder}/THIRD-PARTY-NOTICES.txt named REGEX "^Linked from: ")
string(REPLACE "Linked from: " "" named "${named}")
string(REPLACE " " ";" named "${named}")
# The libraries that every such program links, and their texts.
foreach(name IN LISTS linked ITEMS crt2.o libmingwex.a libpthread.a libstdc++.a libgcc.a)
  if(NOT name IN_LIST named)
    fail("THIRD-PARTY-NOTICES.txt has no notice of ${name}, which the linker put into the programs")
  endif()
endforeach()
file(READ ${folder}/THIRD-PARTY-NOTICES.txt notices)
foreach(text IN ITEMS "License: ZPL-2.1"
                      "Files: mingw-w64-libraries/winpthreads/*" "GCC RUNTIME LIBRARY EXCEPTION")
  string(FIND "${notices}" "${text}" at)
  if(at LESS 0)
    fail("THIRD-PARTY-NOTICES.txt lacks: ${text}")
  endif()
endforeach()

# Nothing that was not linked: neither the parts of mingw-w64 under the GPL
# (the profiler's, taken only by programs built for it) nor getopt, nor the
# run-time libraries of GCC's other languages. Should the programs ever link
# one of them, this test's premise is gone, and it says so.
set(members)
foreach(map IN LISTS maps)
  file(STRINGS ${map} lines REGEX "^/[^ (]+\\([^)]+\\)")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^/[^ (]+\\(([^)]+)\\).*" "\\1" member "${line}")
    list(APPEND members ${member})
  endforeach()
endforeach()
foreach(unlinked IN ITEMS "getopt" "gcrt" "profil" "gmon" "mcount")
  if("${members}" MATCHES "[-_]${unlinked}[^;]*\\.o")
    fail("the programs now link mingw-w64's ${unlinked}: a notice of it belongs in the archive")
  endif()
endforeach()
foreach(text IN ITEMS "mingw-w64-crt/misc/getopt.c" "mingw-w64-crt/profile/gcrt0.c" "License: Cygwin"
                      "libgnat" "libgfortran" "libobjc" "/usr/share/")
  string(FIND "${notices}" "${text}" at)
  if(at GREATER_EQUAL 0)
    fail("THIRD-PARTY-NOTICES.txt names ${text}, which is not in the programs")
  endif()
endforeach()
# Each text the notices point to is beside them, as Debian ships it.
string(REGEX MATCHALL "[A-Za-z0-9.-]+\\.txt beside this file" pointed "${notices}")
if(NOT pointed)
  fail("THIRD-PARTY-NOTICES.txt points to no licence text: GCC's is GPL-3.txt")
endif()
foreach(pointer IN LISTS pointed)
  string(REPLACE " beside this file" "" name "${pointer}")
  if(NOT EXISTS ${folder}/${name})
    fail("THIRD-PARTY-NOTICES.txt points to ${name}, which the archive lacks")
  endif()
endforeach()
file(READ ${folder}/GPL-3.txt shipped)
file(READ /usr/share/common-licenses/GPL-3 licence)
string(REPLACE "\r\n" "\n" shipped "${shipped}")
if(NOT shipped STREQUAL licence)
  fail("GPL-3.txt is not the GNU General Public License, version 3")
endif()

# The use: the avrdude recipe.
file(READ ${folder}/README.txt text)
foreach(line IN ITEMS
    "avrdude -c usbasp -p t13 -U eeprom:w:generated_eeprom.bin:r"
    "avrdude -c usbasp -p t13 -U eeprom:r:dump.bin:r"
    "tormik-eeprom --read dump.bin")
  string(FIND "${text}" "  ${line}\n" at)
  if(at LESS 0)
    fail("README.txt lacks the line: ${line}")
  endif()
endforeach()

# Both programs, stripped as they are in the archive, name the archive's
# version in their version resource (UTF-16: each ASCII byte and a zero).
foreach(program Project_Tormik tormik-eeprom)
  execute_process(COMMAND wrestool -x --raw -t 16 ${folder}/${program}.exe
                  OUTPUT_FILE ${SCRATCH}/${program}.version RESULT_VARIABLE failed)
  file(READ ${SCRATCH}/${program}.version version HEX)
  string(HEX "ProductVersion" key)
  string(HEX "${VERSION}" value)
  string(REGEX REPLACE "(..)" "\\100" key "${key}")
  string(REGEX REPLACE "(..)" "\\100" value "${value}")
  if(failed OR NOT version MATCHES "${key}0000(0000)?${value}0000")
    fail("${program}.exe in the archive does not carry version ${VERSION}")
  endif()
endforeach()

# The command line, run from the unpacked folder, writes the image.
execute_process(COMMAND ${emulator} ${folder}/tormik-eeprom.exe 0 50 100
                WORKING_DIRECTORY ${SCRATCH}/work
                RESULT_VARIABLE exit_code ERROR_VARIABLE err)
if(NOT exit_code EQUAL 0)
  fail("tormik-eeprom.exe from the archive exited ${exit_code}: ${err}")
endif()
file(READ ${SCRATCH}/work/generated_eeprom.bin bytes HEX)
if(NOT bytes STREQUAL "7f7f7f0080ff7f7f7f")
  fail("tormik-eeprom.exe from the archive wrote ${bytes}")
endif()

# The window's program: a 64-bit (PE32+) program of the Windows GUI
# subsystem, started from the unpacked folder by the window's own test of
# the real program (nothing written at start, its box, exit code 0).
execute_process(COMMAND ${OBJDUMP} -p ${folder}/Project_Tormik.exe OUTPUT_VARIABLE dump)
if(NOT dump MATCHES "Magic[ \t]+020b" OR NOT dump MATCHES "Subsystem[ \t]+00000002")
  fail("Project_Tormik.exe in the archive is no 64-bit Windows GUI program")
endif()
# Both programs: ASLR with high entropy, and NX.
foreach(program Project_Tormik tormik-eeprom)
  execute_process(COMMAND ${OBJDUMP} -p ${folder}/${program}.exe OUTPUT_VARIABLE dump)
  foreach(flag HIGH_ENTROPY_VA DYNAMIC_BASE NX_COMPAT)
    if(NOT dump MATCHES "DllCharacteristics[^\n]*\n([ \t]+[A-Z_]+\n)*[ \t]+${flag}\n")
      fail("${program}.exe in the archive lacks ${flag}")
    endif()
  endforeach()
endforeach()
execute_process(COMMAND ${emulator} ${WINDOW_TESTS} --gtest_filter=Program.*
                        ${folder}/Project_Tormik.exe
                WORKING_DIRECTORY ${SCRATCH}/work
                RESULT_VARIABLE exit_code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT exit_code EQUAL 0 OR NOT out MATCHES "\\[  PASSED  \\] 2 tests")
  fail("Project_Tormik.exe from the archive failed its run (${exit_code}): ${out}${err}")
endif()
message(STATUS "${ARCHIVE}.zip: ${found}")
