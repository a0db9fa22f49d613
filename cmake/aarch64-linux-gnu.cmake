# Cross-builds the Linux programs for 64-bit ARM (arm64, a Raspberry Pi 3, 4
# or 5 on a 64-bit system) with Debian's cross compiler, against the arm64
# libraries that Debian's multiarch installs beside the machine's own
# (scripts/setup.sh cross-arm64). The tests run the arm64 executables as
# the kernel runs any other: through qemu-user, which scripts/test-arm64.sh
# registers for them while it runs, so no emulator is named here.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)

set(triple aarch64-linux-gnu)
set(CMAKE_C_COMPILER ${triple}-gcc)
set(CMAKE_CXX_COMPILER ${triple}-g++)
set(CMAKE_LIBRARY_ARCHITECTURE ${triple})

# Libraries and headers of the target's architecture only; the programs run
# while building (Qt's moc, rcc and uic, scdoc) are the machine's own.
set(CMAKE_FIND_ROOT_PATH /usr/${triple})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/${triple}/pkgconfig:/usr/share/pkgconfig)
