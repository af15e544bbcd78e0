# orq_add_test_folder(NAME <name> SOURCES <files...> LIBS <libs...> [GUI] [ASAN_UNFIT])
# ASAN_UNFIT labels a folder that cannot run under AddressSanitizer; the
# sanitizer run leaves it out (the library, emulator and decoder tests never are).
# One CTest executable per tests/ folder. Every test class in the folder
# registers itself with ORQ_REGISTER_TEST and runs from the shared main.
function(orq_add_test_folder)
  cmake_parse_arguments(T "GUI;ASAN_UNFIT" "NAME" "SOURCES;LIBS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE orq_testmain ${T_LIBS} orq_warnings Qt5::Test)
  add_test(NAME ${T_NAME} COMMAND ${T_NAME})
  set(env "ORQ_TEST_TMP=${CMAKE_CURRENT_BINARY_DIR}/tmp")
  if(T_GUI)
    list(APPEND env "QT_QPA_PLATFORM=offscreen")
  else()
    list(APPEND env "QT_QPA_PLATFORM=offscreen")
  endif()
  set_tests_properties(${T_NAME} PROPERTIES ENVIRONMENT "${env}" TIMEOUT 600)
  if(T_ASAN_UNFIT)
    set_tests_properties(${T_NAME} PROPERTIES LABELS asan_unfit)
  endif()
endfunction()
