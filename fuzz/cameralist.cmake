# Fuzz harness of the camera list's entry decoder (split and unprotect).
# The decoder is compiled into the harness, so that it is instrumented too.
find_package(PkgConfig REQUIRED)
pkg_check_modules(FUZZ_CRYPTO REQUIRED IMPORTED_TARGET libcrypto)
set(_cameras ${CMAKE_CURRENT_SOURCE_DIR}/../quorvista/cameras)
orq_add_fuzzer(NAME fuzz_cameraentry
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/fuzz_cameraentry.cpp ${_cameras}/cameralistcodec.cpp
  ${_cameras}/passwordprotection.cpp
  LIBS Qt5::Core PkgConfig::FUZZ_CRYPTO)
target_include_directories(fuzz_cameraentry PRIVATE ${_cameras})
target_compile_options(fuzz_cameraentry PRIVATE -fno-sanitize-recover=undefined)
