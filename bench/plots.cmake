# Live display: a whole frame on a full-HD main window (plots, radar view,
# target list) with full time windows, a compressed hour's memory and curve
# sizes, and the display delay behind the serial reader.
if(TARGET quorvista_mainwindow AND TARGET orq_sensor_emu)
  orq_add_bench(NAME bench_plots SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_plots.cpp
    LIBS quorvista_mainwindow quorvista_pictures orq_sensor_emu Qt5::Widgets)
endif()
