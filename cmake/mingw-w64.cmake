# Cross build for 64-bit Windows with Debian's MinGW-w64 (g++-mingw-w64-x86-64).
#   cmake --preset windows-cross      (or -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake)
# The executables are linked statically, so they run under Wine or on Windows without any DLL.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(TRELIN_MINGW_TRIPLE x86_64-w64-mingw32)
# The posix-threads variant: the win32 one lacks std::thread and std::mutex in GCC 12.
find_program(CMAKE_C_COMPILER NAMES ${TRELIN_MINGW_TRIPLE}-gcc-posix ${TRELIN_MINGW_TRIPLE}-gcc REQUIRED)
find_program(CMAKE_CXX_COMPILER NAMES ${TRELIN_MINGW_TRIPLE}-g++-posix ${TRELIN_MINGW_TRIPLE}-g++ REQUIRED)
find_program(CMAKE_RC_COMPILER NAMES ${TRELIN_MINGW_TRIPLE}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${TRELIN_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

# ctest runs the test executables through Wine when it is there.
find_program(TRELIN_WINE NAMES wine wine64)
if(TRELIN_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${TRELIN_WINE})
endif()

# CLI11 and xxHash are used header-only, so the host's copies serve; each is copied into a folder
# of its own because putting /usr/include on the include path would hide MinGW's C headers
# behind glibc's.
if(NOT CLI11_INCLUDE_DIR AND EXISTS /usr/include/CLI/CLI.hpp)
  file(COPY /usr/include/CLI DESTINATION ${CMAKE_BINARY_DIR}/cli11-include)
  set(CLI11_INCLUDE_DIR ${CMAKE_BINARY_DIR}/cli11-include CACHE PATH "CLI11 headers")
endif()
if(NOT XXHASH_INCLUDE_DIR AND EXISTS /usr/include/xxhash.h)
  file(COPY /usr/include/xxhash.h DESTINATION ${CMAKE_BINARY_DIR}/xxhash-include)
  set(XXHASH_INCLUDE_DIR ${CMAKE_BINARY_DIR}/xxhash-include CACHE PATH "xxHash header")
endif()
