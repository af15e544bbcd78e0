# Point-cloud and range-profile transactions against the emulated sensor:
# host time beyond the emulator's turnaround, and paced frame pairs.
if(TARGET orq_sensor_emu)
  orq_add_bench(NAME bench_commands SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_commands.cpp
    LIBS orq7318 orq_sensor_emu Qt5::Core)
endif()
