# 3-D surface view: data rebuilds against the sensor cycle, software-rendered
# grabs, memory over updates and over views made and destroyed. Needs a real
# X screen: run it as xvfb-run -a -s "-screen 0 1920x1080x24" bench_surface3d.
if(TARGET orqbench_surface3d)
  orq_add_bench(NAME bench_surface3d SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_surface3d.cpp
    LIBS orqbench_surface3d Qt5::Widgets)
endif()
