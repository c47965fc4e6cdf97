# ormlet_add_test(NAME SOURCES src... [LIBS lib...] [GUI] [X11] [BUS] [SYSTEM_FONTS] [SETUP])
# One GoogleTest program per call, registered with ctest. Every test program runs with a
# fresh HOME and XDG tree (see tests/support/test_main.cpp), offscreen Qt and the project's
# own test fonts (tests/fonts) through a private fontconfig file; SYSTEM_FONTS lets it see the
# machine's fonts as well. Its registry store starts as a copy of the one where the build's
# components (test-only ones included) are registered (tools/CMakeLists.txt makes it before the
# tests run). GUI gives it a QApplication instead of a QCoreApplication; X11 a QApplication on an
# Xvfb server of its own, started by its main() (tests/support/real_display.h); BUS marks a test that
# needs the session bus (scripts/test runs ctest under dbus-run-session). A program whose tests all skip
# shows as skipped in ctest. SETUP (implied by X11) marks a test that needs what scripts/install-deps
# installs: any skip makes the whole program skipped, and .ci/run fails on a skipped SETUP test.
set(ORMLET_TEST_REGISTRY_SEED ${CMAKE_BINARY_DIR}/tests/components.db)

function(ormlet_add_test name)
  cmake_parse_arguments(T "GUI;X11;BUS;SYSTEM_FONTS;SETUP" "" "SOURCES;LIBS" ${ARGN})
  if(NOT ORMLET_TEST_FONTCONFIG)
    message(FATAL_ERROR "ormlet_add_test(${name}): tests/CMakeLists.txt must be added before any test")
  endif()
  add_executable(${name} ${T_SOURCES})
  if(T_X11)
    target_link_libraries(${name} PRIVATE ormlet_test_main_x11)
  elseif(T_GUI)
    target_link_libraries(${name} PRIVATE ormlet_test_main_gui)
  else()
    target_link_libraries(${name} PRIVATE ormlet_test_main)
  endif()
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock)
  add_dependencies(${name} ormlet_test_fonts)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  add_test(NAME ${name} COMMAND ${name})
  if(T_SYSTEM_FONTS)
    set(fontconfig "${ORMLET_TEST_FONTCONFIG_SYSTEM}")
  else()
    set(fontconfig "${ORMLET_TEST_FONTCONFIG}")
  endif()
  set(env
    "QT_QPA_PLATFORM=offscreen"
    "ORMLET_SOURCE_DIR=${CMAKE_SOURCE_DIR}"
    "ORMLET_BUILD_DIR=${CMAKE_BINARY_DIR}"
    "FONTCONFIG_FILE=${fontconfig}"
    "ORMLET_TEST_REGISTRY_SEED=${ORMLET_TEST_REGISTRY_SEED}")
  set(labels "")
  if(T_BUS)
    list(APPEND labels bus)
  endif()
  if(T_X11 OR T_SETUP)
    list(APPEND labels setup)
    list(APPEND env "ORMLET_TEST_NEEDS_SETUP=1")
  endif()
  # 77: the code tests/support/test_main.cpp ends with when the program's tests were skipped.
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "${env}" TIMEOUT 300 SKIP_RETURN_CODE 77
                       FIXTURES_REQUIRED ormlet_components)
  if(labels)
    set_tests_properties(${name} PROPERTIES LABELS "${labels}")
  endif()
endfunction()
