# Radar view: frame drawing and pan/zoom redraws at full HD.
if(TARGET quorvista_radarview)
  orq_add_bench(NAME bench_radarview SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_radarview.cpp
    LIBS quorvista_radarview Qt5::Widgets)
endif()
