# cmake -DOBJDUMP=... -DEXECUTABLES=a.exe;b.exe -P CheckWindowsImports.cmake
# Prints the DLLs each executable imports and fails on any outside the
# system's own: what a stock Windows 10 or 11 has without installing
# anything.
cmake_minimum_required(VERSION 3.25)
set(system_dlls
  kernel32 user32 gdi32 comctl32 comdlg32 advapi32 shell32 shlwapi ole32 oleaut32
  uxtheme dwmapi imm32 version winmm ws2_32 bcrypt msvcrt ucrtbase)

set(foreign)
foreach(executable IN LISTS EXECUTABLES)
  execute_process(COMMAND ${OBJDUMP} -p ${executable}
                  OUTPUT_VARIABLE dump RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "${OBJDUMP} cannot read ${executable}")
  endif()
  string(REGEX MATCHALL "DLL Name: [^\n]+" lines "${dump}")
  set(dlls)
  foreach(line IN LISTS lines)
    string(REPLACE "DLL Name: " "" dll "${line}")
    string(STRIP "${dll}" dll)
    list(APPEND dlls ${dll})
    string(TOLOWER "${dll}" lower)
    string(REGEX REPLACE "\\.dll$" "" base "${lower}")
    if(NOT base IN_LIST system_dlls AND NOT base MATCHES "^api-ms-win-crt-")
      list(APPEND foreign "${executable}: ${dll}")
    endif()
  endforeach()
  if(NOT dlls)
    message(FATAL_ERROR "${executable}: no imported DLL found; is it a Windows executable?")
  endif()
  get_filename_component(file ${executable} NAME)
  list(JOIN dlls ", " shown)
  message(STATUS "${file}: ${shown}")
endforeach()

if(foreign)
  list(JOIN foreign "\n  " shown)
  message(FATAL_ERROR "imports outside the system's DLLs:\n  ${shown}")
endif()
