# Fuzz harness of the parameter file reader. The reading is compiled into the
# harness, so that it is instrumented too.
set(_params ${CMAKE_CURRENT_SOURCE_DIR}/../quorvista/recording)
orq_add_fuzzer(NAME fuzz_paramfile
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/fuzz_paramfile.cpp ${_params}/paramfile.cpp
  LIBS Qt5::Core)
target_include_directories(fuzz_paramfile PRIVATE ${_params})
# Undefined behaviour on outside bytes is a finding, not a warning.
target_compile_options(fuzz_paramfile PRIVATE -fno-sanitize-recover=undefined)
