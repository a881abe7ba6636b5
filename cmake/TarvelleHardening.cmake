# The hardening Debian's package build gives (dpkg-buildflags with hardening=+all), for every build:
# the one users run from `make run`, the tests, the benchmarks, the fuzzers and the sanitizer build.
include(CheckCXXCompilerFlag)
include(CheckLinkerFlag)
include(CheckPIESupported)

set(CMAKE_POSITION_INDEPENDENT_CODE ON)
check_pie_supported(OUTPUT_VARIABLE pie_error LANGUAGES CXX)
if(NOT CMAKE_CXX_LINK_PIE_SUPPORTED)
  message(WARNING "the programs are not linked as position-independent executables: ${pie_error}")
endif()

foreach(flag -fstack-protector-strong -fstack-clash-protection -fcf-protection)
  string(MAKE_C_IDENTIFIER "TARVELLE_HAS${flag}" known)
  check_cxx_compiler_flag(${flag} ${known})
  if(${known})
    add_compile_options(${flag})
  endif()
endforeach()

check_linker_flag(CXX "LINKER:-z,relro,-z,now" TARVELLE_HAS_RELRO_NOW)
if(TARVELLE_HAS_RELRO_NOW)
  add_link_options("LINKER:-z,relro,-z,now")
endif()

# The C library's checked string and memory functions work only when optimising, and
# AddressSanitizer takes over the same functions: the sanitizer and fuzzer builds go without. The C
# library lowers level 3 to what the compiler can do. Debian's package build passes its own level,
# which is not defined a second time.
string(TOUPPER "${CMAKE_BUILD_TYPE}" build_type)
set(given_flags "${CMAKE_CXX_FLAGS} ${CMAKE_CXX_FLAGS_${build_type}}")
if(TARVELLE_SANITIZE OR TARVELLE_FUZZ)
  add_compile_options(-U_FORTIFY_SOURCE)
elseif(NOT given_flags MATCHES "_FORTIFY_SOURCE" AND given_flags MATCHES "(^| )-O([1-3sz]|fast)?( |$)")
  add_compile_options(-D_FORTIFY_SOURCE=3)
endif()
