# Precompiled headers. Most of a clean build used to go into parsing the same
# standard and GoogleTest headers again for every file; they are compiled once
# per kind of target and reused (REUSE_FROM) by every target of that kind. A
# precompiled header is only valid with the flags it was made with, so there
# is one host per set of flags: libraries and tests, each with and without
# OpenMP (the engine's targets and everything that links them).
set(VESTREL_PCH_HEADERS
  <algorithm> <array> <cmath> <cstdint> <cstdio> <cstdlib> <cstring> <filesystem> <functional> <map> <memory>
  <optional> <span> <string> <string_view> <unordered_map> <variant> <vector>)

# _vestrel_pch_host(<name> <kind: library|test> <openmp: ON|OFF>)
function(_vestrel_pch_host name kind openmp)
  set(_src ${CMAKE_BINARY_DIR}/${name}.cpp)
  if(NOT EXISTS ${_src})
    file(WRITE ${_src} "// The host of a precompiled header; nothing else.\n")
  endif()
  add_library(${name} STATIC ${_src})
  target_compile_options(${name} PRIVATE ${VESTREL_WARNINGS})
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_LAUNCHER)
    # ccache hashes what the header's users see through -fpch-preprocess.
    target_compile_options(${name} PRIVATE -fpch-preprocess)
  endif()
  if(openmp)
    target_link_libraries(${name} PRIVATE OpenMP::OpenMP_CXX)
  endif()
  if(kind STREQUAL "test")
    target_link_libraries(${name} PRIVATE GTest::gtest)
    target_precompile_headers(${name} PRIVATE ${VESTREL_PCH_HEADERS} <gtest/gtest.h>)
  else()
    target_precompile_headers(${name} PRIVATE ${VESTREL_PCH_HEADERS})
  endif()
endfunction()

if(VESTREL_PCH)
  find_package(OpenMP REQUIRED)
  _vestrel_pch_host(vestrel_pch library OFF)
  _vestrel_pch_host(vestrel_pch_openmp library ON)
  if(VESTREL_BUILD_TESTS)
    find_package(GTest REQUIRED)
    _vestrel_pch_host(vestrel_test_pch test OFF)
    _vestrel_pch_host(vestrel_test_pch_openmp test ON)
  endif()
endif()

# _vestrel_links_openmp(<out> targets...): whether any of the targets, or a
# vestrel_* library they link, links OpenMP.
function(_vestrel_links_openmp out)
  set(_todo ${ARGN})
  set(_seen)
  while(_todo)
    list(POP_FRONT _todo _t)
    if(_t IN_LIST _seen)
      continue()
    endif()
    list(APPEND _seen ${_t})
    if(_t STREQUAL "OpenMP::OpenMP_CXX")
      set(${out} ON PARENT_SCOPE)
      return()
    endif()
    if(_t MATCHES "^vestrel_" AND TARGET ${_t})
      get_target_property(_libs ${_t} INTERFACE_LINK_LIBRARIES)
      if(_libs)
        list(APPEND _todo ${_libs})
      endif()
    endif()
  endwhile()
  set(${out} OFF PARENT_SCOPE)
endfunction()

# _vestrel_use_pch(<target> <library|test> links...): the target reuses the
# precompiled header of its kind.
function(_vestrel_use_pch target kind)
  if(NOT VESTREL_PCH)
    return()
  endif()
  _vestrel_links_openmp(_omp ${ARGN})
  set(_host vestrel_pch)
  if(kind STREQUAL "test")
    set(_host vestrel_test_pch)
  endif()
  if(_omp)
    set(_host ${_host}_openmp)
  endif()
  target_precompile_headers(${target} REUSE_FROM ${_host})
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_LAUNCHER)
    target_compile_options(${target} PRIVATE -fpch-preprocess)
  endif()
endfunction()

# vestrel_library(<layer> [DEPS targets...] [PUBLIC_LIBS libs...])
# Builds every .cpp of src/<layer>/ into the static library vestrel_<layer>.
function(vestrel_library layer)
  cmake_parse_arguments(ARG "" "" "DEPS;LIBS" ${ARGN})
  file(GLOB _srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${layer}/*.cpp)
  list(FILTER _srcs EXCLUDE REGEX ".*/main\\.cpp$")
  add_library(vestrel_${layer} STATIC ${_srcs})
  target_include_directories(vestrel_${layer} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_compile_options(vestrel_${layer} PRIVATE ${VESTREL_WARNINGS})
  target_link_libraries(vestrel_${layer} PUBLIC ${ARG_DEPS} ${ARG_LIBS})
  _vestrel_use_pch(vestrel_${layer} library ${ARG_DEPS} ${ARG_LIBS})
endfunction()

# vestrel_test(<name> SOURCES files... DEPS targets... [FIXTURE name])
# One GoogleTest executable; its tests are registered with CTest one by one
# (needing the CTest fixture FIXTURE when given). Its main gives the run a
# config and home folder of its own (tests/support/test_main.cpp).
function(vestrel_test name)
  cmake_parse_arguments(ARG "" "FIXTURE" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_compile_options(${name} PRIVATE ${VESTREL_WARNINGS})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock vestrel_test_main)
  _vestrel_use_pch(${name} test ${ARG_DEPS})
  set(_properties ENVIRONMENT "VESTREL_SOURCE_DIR=${CMAKE_SOURCE_DIR}")
  if(ARG_FIXTURE)
    list(APPEND _properties FIXTURES_REQUIRED ${ARG_FIXTURE})
  endif()
  gtest_discover_tests(${name}
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    PROPERTIES ${_properties}
    DISCOVERY_TIMEOUT 60)
endfunction()
