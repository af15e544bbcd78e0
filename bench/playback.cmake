# Playback of a 1 GiB recording: load time, random access, stepping rate, memory.
if(TARGET quorvista_recording)
  orq_add_bench(NAME bench_playback SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_playback.cpp LIBS quorvista_recording)
endif()
