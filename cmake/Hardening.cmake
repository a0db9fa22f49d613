# Hardened programs, for the builds that are packaged (TORMIK_HARDENING).
# On Linux, Debian's hardening flags as dpkg-buildflags gives them with
# hardening=+all: the stack protector, _FORTIFY_SOURCE, full RELRO with
# bind-now, and PIE (the compiler's default there). Its optimisation and
# debugging flags are left to the build type, and its file prefix map to
# Reproducible.cmake, which maps the build folder too.
# On Windows, mingw-w64's stack protector and fortified functions, both
# from GCC's libssp; ASLR with high entropy and NX are the linker's defaults.
include_guard(GLOBAL)

option(TORMIK_HARDENING "Build with the platform's hardening flags" OFF)
if(NOT TORMIK_HARDENING)
  return()
endif()

if(WIN32)
  add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-fstack-protector-strong>)
  add_compile_definitions($<$<COMPILE_LANGUAGE:CXX>:_FORTIFY_SOURCE=2>)
  # The driver links libssp only when it is given the option.
  add_link_options(-fstack-protector-strong)
  return()
endif()

find_program(DPKG_BUILDFLAGS dpkg-buildflags REQUIRED)
# A cross-build takes the flags of its target (-fcf-protection is amd64's,
# -mbranch-protection arm64's).
set(host_arch)
if(TORMIK_CROSS_ARCH)
  set(host_arch DEB_HOST_ARCH=${TORMIK_CROSS_ARCH})
endif()
function(tormik_debian_flags kind out)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env ${host_arch}
            "DEB_BUILD_MAINT_OPTIONS=hardening=+all reproducible=-fixfilepath"
            "DEB_CXXFLAGS_MAINT_STRIP=-g -O2"
            ${DPKG_BUILDFLAGS} --get ${kind}
    OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  separate_arguments(flags UNIX_COMMAND "${flags}")
  set(${out} ${flags} PARENT_SCOPE)
endfunction()

tormik_debian_flags(CPPFLAGS cppflags)
tormik_debian_flags(CXXFLAGS cxxflags)
tormik_debian_flags(LDFLAGS ldflags)
add_compile_options("$<$<COMPILE_LANGUAGE:CXX>:${cppflags};${cxxflags}>")
add_link_options(${ldflags})
