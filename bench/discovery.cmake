# Serial search: scan time over silent emulated ports against the floor of
# two identification attempts per port.
if(TARGET quorvista_mainwindow AND TARGET orq_sensor_emu)
  orq_add_bench(NAME bench_discovery SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_discovery.cpp
    LIBS quorvista_mainwindow orq_sensor_emu)
endif()
