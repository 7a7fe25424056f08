# Cross build for 64-bit Arm Linux with Debian's aarch64-linux-gnu compilers and the arm64
# development packages installed side by side through multiarch (scripts/deps.sh --arm64).
# Programs built here (tests, test discovery) run under qemu-user with the arm64 dynamic loader
# and C library of the multiarch packages (prefix "/"). The cross compilers' own sysroot
# (/usr/aarch64-linux-gnu) is not used as the prefix: its loader would be paired with the
# multiarch C library, a mismatch in which a program hangs as soon as it starts a thread.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)

# Headers and libraries come from the multiarch folders (/usr/include/aarch64-linux-gnu,
# /usr/lib/aarch64-linux-gnu); tools such as pkg-config and python are the build machine's.
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(ENV{PKG_CONFIG_LIBDIR} "/usr/lib/aarch64-linux-gnu/pkgconfig:/usr/share/pkgconfig")

set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64 -L /)
