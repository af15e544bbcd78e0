# Serial reader: poll period against the emulated sensor, CPU per cycle, and a bounded soak.
if(TARGET quorvista_readers AND TARGET orq_sensor_emu AND TARGET quorvista_recording)
  orq_add_bench(NAME bench_serialread SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_serialread.cpp
    LIBS quorvista_readers quorvista_recording quorvista_common orq_sensor_emu)
endif()
