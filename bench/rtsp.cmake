# RTSP stream input and picture widget against the loopback RTSP server.
if(TARGET quorvista_cameras AND TARGET orq_rtsp_emu)
  orq_add_bench(NAME bench_rtsp SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_rtsp.cpp
    LIBS quorvista_cameras orq_rtsp_emu Qt5::Widgets)
  target_include_directories(bench_rtsp PRIVATE ${CMAKE_SOURCE_DIR}/quorvista/cameras/tests)
endif()
