# Firmware download: paced XMODEM-1K transfer into the emulated bootloader.
if(TARGET orq_sensor_emu)
  orq_add_bench(NAME bench_firmware SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_firmware.cpp
    LIBS orq7318 orq_sensor_emu Qt5::Core)
endif()
