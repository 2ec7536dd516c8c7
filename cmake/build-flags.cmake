# Compile and link options for what the packages ship: the same commit gives the same bytes
# wherever and whenever it is built, and the Linux programs are hardened as Debian's own.
include(CheckCXXCompilerFlag)

option(TRELIN_HARDEN "Stack protector, fortified calls, PIE, read-only relocations (Linux)" ON)

if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  # No path of the build machine in the objects (debug information, __FILE__), nor the name of
  # the build folder, which is also the compiler's working folder; the last map that matches is
  # taken.
  add_compile_options(-ffile-prefix-map=${CMAKE_SOURCE_DIR}/=
                      -ffile-prefix-map=${CMAKE_BINARY_DIR}=build)
  add_compile_options(-Wdate-time)
endif()

if(WIN32 AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  # The linker stamps every executable with the time of linking otherwise (strip, for the
  # packages, stamps SOURCE_DATE_EPOCH). DYNAMIC_BASE, NX_COMPAT and HIGH_ENTROPY_VA are this
  # linker's defaults already.
  add_link_options(-Wl,--no-insert-timestamp)
endif()

# The sanitizer and fuzz builds instrument the same calls themselves; the fortified versions
# would hide faults from them.
if(TRELIN_HARDEN AND NOT WIN32 AND NOT TRELIN_SANITIZE AND NOT TRELIN_BUILD_FUZZ
   AND CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  include(CheckPIESupported)
  check_pie_supported()
  set(CMAKE_POSITION_INDEPENDENT_CODE ON)
  add_compile_options(-fstack-protector-strong -Wformat -Werror=format-security)
  foreach(flag -fstack-clash-protection -fcf-protection)
    string(MAKE_C_IDENTIFIER "TRELIN_HAS${flag}" has_flag)
    check_cxx_compiler_flag(${flag} ${has_flag})
    if(${has_flag})
      add_compile_options(${flag})
    endif()
  endforeach()
  # Only where the optimiser runs: without it the C library warns and fortifies nothing. Undefined
  # first, for compilers that define it already.
  set(optimised $<CONFIG:Release,RelWithDebInfo,MinSizeRel>)
  add_compile_options($<${optimised}:-U_FORTIFY_SOURCE> $<${optimised}:-D_FORTIFY_SOURCE=2>)
  add_link_options(-Wl,-z,relro -Wl,-z,now)
endif()
