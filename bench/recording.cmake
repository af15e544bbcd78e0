# Recorder latency, throughput and memory at the live frame rate.
if(TARGET quorvista_recording)
  orq_add_bench(NAME bench_recording SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_recording.cpp LIBS quorvista_recording)
endif()
