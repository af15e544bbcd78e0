# orq_add_test_folder(NAME <name> SOURCES <files...> LIBS <libs...> [GUI] [XVFB] [ASAN_UNFIT])
# XVFB runs the folder on a real X screen (xvfb-run, 1920 x 1080, the xcb
# platform) for what the offscreen platform cannot give: screen geometry, OpenGL.
# ASAN_UNFIT labels a folder that cannot run under AddressSanitizer; the
# sanitizer run leaves it out (the library, emulator and decoder tests never are).
# One CTest executable per tests/ folder. Every test class in the folder
# registers itself with ORQ_REGISTER_TEST and runs from the shared main.
function(orq_add_test_folder)
  cmake_parse_arguments(T "GUI;XVFB;ASAN_UNFIT" "NAME" "SOURCES;LIBS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE orq_testmain ${T_LIBS} orq_warnings Qt5::Test)
  set(env "ORQ_TEST_TMP=${CMAKE_CURRENT_BINARY_DIR}/tmp")
  if(T_XVFB)
    find_program(ORQ_XVFB_RUN xvfb-run REQUIRED)
    add_test(NAME ${T_NAME} COMMAND ${ORQ_XVFB_RUN} -a -s "-screen 0 1920x1080x24" $<TARGET_FILE:${T_NAME}>)
    list(APPEND env "QT_QPA_PLATFORM=xcb")
    if(ORQ_SANITIZE)
      # libxkbcommon-x11 trips strict_string_checks as the xcb platform starts.
      list(APPEND env "ASAN_OPTIONS=detect_leaks=0:abort_on_error=1:strict_string_checks=0:detect_stack_use_after_return=1")
    endif()
  else()
    add_test(NAME ${T_NAME} COMMAND ${T_NAME})
    list(APPEND env "QT_QPA_PLATFORM=offscreen")
  endif()
  set_tests_properties(${T_NAME} PROPERTIES ENVIRONMENT "${env}" TIMEOUT 600)
  if(T_ASAN_UNFIT)
    set_tests_properties(${T_NAME} PROPERTIES LABELS asan_unfit)
  endif()
endfunction()
