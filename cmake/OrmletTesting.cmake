# ormlet_add_test(NAME SOURCES src... [LIBS lib...] [GUI] [BUS])
# One GoogleTest program per call, registered with ctest. Every test program runs with a
# fresh HOME and XDG tree (see tests/support/test_main.cpp), offscreen Qt and the project's
# own test fonts. GUI gives it a QApplication instead of a QCoreApplication; BUS marks a test
# that needs the session bus (scripts/test runs ctest under dbus-run-session).
function(ormlet_add_test name)
  cmake_parse_arguments(T "GUI;BUS" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  if(T_GUI)
    target_link_libraries(${name} PRIVATE ormlet_test_main_gui)
  else()
    target_link_libraries(${name} PRIVATE ormlet_test_main)
  endif()
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  add_test(NAME ${name} COMMAND ${name})
  set(env
    "QT_QPA_PLATFORM=offscreen"
    "ORMLET_SOURCE_DIR=${CMAKE_SOURCE_DIR}"
    "ORMLET_BUILD_DIR=${CMAKE_BINARY_DIR}")
  if(TARGET ormlet_test_fonts)
    list(APPEND env "FONTCONFIG_FILE=${ORMLET_TEST_FONTCONFIG}")
  endif()
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "${env}" TIMEOUT 300)
  if(T_BUS)
    set_tests_properties(${name} PROPERTIES LABELS bus)
  endif()
endfunction()
