if(TARGET orqbench_mainwindow AND TARGET orq_sensor_emu)
  orq_add_bench(NAME bench_orqbench SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_orqbench.cpp
    LIBS orqbench_mainwindow orq_sensor_emu Qt5::Widgets)
endif()
