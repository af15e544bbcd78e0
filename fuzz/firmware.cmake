# Fuzz harness of the firmware file check and the bootloader's answer texts.
orq_add_fuzzer(NAME fuzz_firmware SOURCES ${CMAKE_CURRENT_LIST_DIR}/fuzz_firmware.cpp LIBS orq7318)
