# cmake -DPROGRAM=... -P expect_skipped.cmake
# Runs a real-display test program where no Xvfb can be found: it must end as skipped (77), which ctest shows
# as such, and never as a pass.
execute_process(COMMAND ${CMAKE_COMMAND} -E env PATH=/nonexistent ${PROGRAM}
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT code STREQUAL "77")
  message(FATAL_ERROR "${PROGRAM} without Xvfb ended with ${code}, not 77 (skipped):\n${out}")
endif()
if(NOT out MATCHES "no X display: Xvfb")
  message(FATAL_ERROR "${PROGRAM} without Xvfb did not say why it skipped:\n${out}")
endif()
