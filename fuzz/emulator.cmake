# The emulated sensor's side of the line: its frame scanner and command
# dispatch must take any bytes a host sends.
if(TARGET orq_sensor_emu)
  orq_add_fuzzer(NAME fuzz_sensoremu SOURCES ${CMAKE_CURRENT_LIST_DIR}/fuzz_sensoremu.cpp LIBS orq_sensor_emu)
endif()
