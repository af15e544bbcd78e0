# Fuzz harness of the data-stream file header parser and acceptance scan.
# The parser is compiled into the harness, so that it is instrumented too.
set(_rec ${CMAKE_CURRENT_SOURCE_DIR}/../quorvista/recording)
orq_add_fuzzer(NAME fuzz_recfileheader
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/fuzz_recfileheader.cpp ${_rec}/recfileheader.cpp ${_rec}/recfilescan.cpp
  LIBS orq7318 Qt5::Core)
target_include_directories(fuzz_recfileheader PRIVATE ${_rec})
# Undefined behaviour on outside bytes is a finding, not a warning.
target_compile_options(fuzz_recfileheader PRIVATE -fno-sanitize-recover=undefined)
