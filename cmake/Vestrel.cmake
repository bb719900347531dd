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
endfunction()

# vestrel_test(<name> SOURCES files... DEPS targets...)
# One GoogleTest executable; its tests are registered with CTest one by one.
function(vestrel_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_compile_options(${name} PRIVATE ${VESTREL_WARNINGS})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  gtest_discover_tests(${name}
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    PROPERTIES ENVIRONMENT "VESTREL_SOURCE_DIR=${CMAKE_SOURCE_DIR}" ENVIRONMENT_MODIFICATION "VESTREL_BINARY_DIR=set:${CMAKE_BINARY_DIR}"
    DISCOVERY_TIMEOUT 60)
endfunction()
