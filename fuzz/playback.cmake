# Fuzz harness of playback: a file loaded by the recording reader and
# stepped through by the playback engine.
if(TARGET quorvista_recording)
  orq_add_fuzzer(NAME fuzz_playback SOURCES ${CMAKE_CURRENT_LIST_DIR}/fuzz_playback.cpp
    LIBS quorvista_recording Qt5::Core)
  target_compile_options(fuzz_playback PRIVATE -fno-sanitize-recover=undefined)
endif()
