# ormlet_add_component([TARGET] Name SOURCES src... [LIBS lib...] [TEST_ONLY])
# Builds the component library lib<Name>.so (build/lib, or build/tests/lib for TEST_ONLY) on the
# component runtime. The source file that holds ORMLET_COMPONENT_LIBRARY must be among SOURCES.
# The folder's include/ (the deliverable's public C++ interface) is reachable by callers that bind
# early through the target <Name>_interface. Every component is listed in build/components/ so
# that `regcomp --build build` registers it; the test runs see them registered (see
# ormlet_add_test: each test program starts with a copy of a store that holds them).
function(ormlet_add_component)
  set(args ${ARGN})
  list(GET args 0 first)
  if(first STREQUAL "TARGET")
    list(REMOVE_AT args 0)
  endif()
  list(GET args 0 name)
  list(REMOVE_AT args 0)
  cmake_parse_arguments(C "TEST_ONLY" "" "SOURCES;LIBS" ${args})

  add_library(${name}_interface INTERFACE)
  if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/include)
    target_include_directories(${name}_interface INTERFACE ${CMAKE_CURRENT_SOURCE_DIR}/include)
  endif()
  target_link_libraries(${name}_interface INTERFACE plat_com)

  add_library(${name} SHARED ${C_SOURCES})
  target_link_libraries(${name} PRIVATE ${name}_interface plat_com ${C_LIBS})
  # Only the entry points leave the library; the platform comes from the shared platform areas.
  set_target_properties(${name} PROPERTIES CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
  target_link_options(${name} PRIVATE "LINKER:--exclude-libs,ALL" "LINKER:--no-undefined")
  if(C_TEST_ONLY)
    set_target_properties(${name} PROPERTIES LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests/lib)
    set(listing ${CMAKE_BINARY_DIR}/components/tests/${name}.component)
  else()
    set(listing ${CMAKE_BINARY_DIR}/components/${name}.component)
  endif()
  file(GENERATE OUTPUT ${listing} CONTENT "library $<TARGET_FILE:${name}>\n")
  set_property(GLOBAL APPEND PROPERTY ORMLET_COMPONENT_TARGETS ${name})
endfunction()

# ormlet_list_server_program(name [TEST_ONLY])
# A program that serves classes from its own process (registered as LocalServer32 by running
# it with --regserver / --unregserver); TEST_ONLY lists it for the test runs alone.
function(ormlet_list_server_program name)
  cmake_parse_arguments(P "TEST_ONLY" "" "" ${ARGN})
  if(P_TEST_ONLY)
    set(listing ${CMAKE_BINARY_DIR}/components/tests/${name}.component)
  else()
    set(listing ${CMAKE_BINARY_DIR}/components/${name}.component)
  endif()
  file(GENERATE OUTPUT ${listing} CONTENT "program $<TARGET_FILE:${name}>\n")
  set_property(GLOBAL APPEND PROPERTY ORMLET_COMPONENT_TARGETS ${name})
endfunction()
