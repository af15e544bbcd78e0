# The camera pane's encode hook on the sensor thread and the reader loop's
# cycle with and without the pane, against the loopback RTSP server.
if(TARGET quorvista_cameras AND TARGET quorvista_recording AND TARGET orq_rtsp_emu)
  orq_add_bench(NAME bench_camerapane SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_camerapane.cpp
    LIBS quorvista_cameras quorvista_recording orq_rtsp_emu Qt5::Widgets Qt5::Test)
  target_include_directories(bench_camerapane PRIVATE ${CMAKE_SOURCE_DIR}/quorvista/cameras/tests)
endif()
