# The paced 0x01D4 matrix read at 1.25 Mbaud against its wire time.
if(TARGET orq_sensor_emu)
  orq_add_bench(NAME bench_extended SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_extended.cpp
    LIBS orq7318 orq_sensor_emu Qt5::Core)
endif()
