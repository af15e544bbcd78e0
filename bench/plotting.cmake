# Plotting widget: replot and paint at the range-profile window's size,
# data appends and the mouse paths of the subplots.
if(TARGET orqbench_plotting)
  orq_add_bench(NAME bench_plotting SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_plotting.cpp
    LIBS orqbench_plotting Qt5::Widgets)
endif()
