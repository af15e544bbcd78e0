# Frame codec and transaction benchmarks of the sensor library core.
if(TARGET orq_ptypeer)
  orq_add_bench(NAME bench_frame SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_frame.cpp LIBS orq7318 orq_ptypeer)
endif()
