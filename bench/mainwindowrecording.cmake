# Recording from the main window against the sensor and bridge emulators:
# GUI-thread time to start and stop, and a long recording's completeness.
if(TARGET quorvista_mainwindow AND TARGET orq_bridge_emu AND TARGET orq_sensor_emu)
  orq_add_bench(NAME bench_mainwindowrecording SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_mainwindowrecording.cpp
    LIBS quorvista_mainwindow quorvista_pictures orq_bridge_emu orq_sensor_emu)
endif()
