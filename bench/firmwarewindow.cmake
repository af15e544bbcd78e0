if(TARGET quorvista_readers)
  orq_add_bench(NAME bench_firmwarewindow SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_firmwarewindow.cpp
    LIBS quorvista_readers Qt5::Widgets)
endif()
