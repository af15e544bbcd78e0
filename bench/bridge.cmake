# Network-bridge reader against the bridge emulator: poll period and jitter,
# CPU per cycle, the frame codec, and a bounded soak with split replies.
if(TARGET quorvista_readers AND TARGET orq_bridge_emu)
  orq_add_bench(NAME bench_bridge SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_bridge.cpp
    LIBS quorvista_readers quorvista_common orq_bridge_emu)
endif()
