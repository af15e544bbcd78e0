# Fuzz harnesses of the bridge frame codec and of the bridge emulator's
# request splitter. The code under test is compiled into each harness, so
# that it is instrumented too.
set(_readers ${CMAKE_CURRENT_SOURCE_DIR}/../quorvista/readers)
orq_add_fuzzer(NAME fuzz_bridgeframe
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/fuzz_bridgeframe.cpp ${_readers}/bridgeframe.cpp LIBS Qt5::Core)
target_include_directories(fuzz_bridgeframe PRIVATE ${_readers} ${CMAKE_CURRENT_SOURCE_DIR}/../sensorlib)
set(_bridgeemu ${CMAKE_CURRENT_SOURCE_DIR}/../emulators/bridge)
orq_add_fuzzer(NAME fuzz_bridgewire
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/fuzz_bridgewire.cpp ${_bridgeemu}/bridgewire.cpp LIBS Qt5::Core)
target_include_directories(fuzz_bridgewire PRIVATE ${_bridgeemu})
