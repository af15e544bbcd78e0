# Fuzz harness of the ONVIF reply readers. The readers are compiled into the
# harness, so that they are instrumented too.
find_package(Qt5 REQUIRED COMPONENTS Xml)
set(_cameras ${CMAKE_CURRENT_SOURCE_DIR}/../quorvista/cameras)
orq_add_fuzzer(NAME fuzz_onvifreply
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/fuzz_onvifreply.cpp ${_cameras}/onvifreply.cpp LIBS Qt5::Core Qt5::Xml)
target_include_directories(fuzz_onvifreply PRIVATE ${_cameras})
# Undefined behaviour on outside bytes is a finding, not a warning.
target_compile_options(fuzz_onvifreply PRIVATE -fno-sanitize-recover=undefined)
