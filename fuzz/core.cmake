# Fuzz harness of the sensor frame decoder.
orq_add_fuzzer(NAME fuzz_sensorframe SOURCES ${CMAKE_CURRENT_LIST_DIR}/fuzz_sensorframe.cpp LIBS orq7318)
