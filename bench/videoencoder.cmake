# Video encoder: per-picture cost in the sensor cycle, throughput, the stop of a
# ten-minute video and memory over it.
if(TARGET quorvista_cameras)
  orq_add_bench(NAME bench_videoencoder SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_videoencoder.cpp
    LIBS quorvista_cameras)
endif()
