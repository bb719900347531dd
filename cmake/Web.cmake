# The browser page of `vestrel serve`: TypeScript in web/ compiled with tsc
# into the build tree's web/, with its HTML and CSS beside it. Built when node
# and web/node_modules (`npm ci` in web/) are present; the server says so when
# the page is missing.
set(VESTREL_WEB_OUT ${CMAKE_BINARY_DIR}/web)
set(_web ${CMAKE_SOURCE_DIR}/web)
find_program(VESTREL_NODE node)
find_program(VESTREL_NPX npx)
set(_web_outputs ${VESTREL_WEB_OUT}/index.html ${VESTREL_WEB_OUT}/style.css)
foreach(f index.html style.css)
  add_custom_command(OUTPUT ${VESTREL_WEB_OUT}/${f}
    COMMAND ${CMAKE_COMMAND} -E copy ${_web}/${f} ${VESTREL_WEB_OUT}/${f}
    DEPENDS ${_web}/${f})
endforeach()
if(VESTREL_NODE AND VESTREL_NPX AND EXISTS ${_web}/node_modules/typescript)
  file(GLOB _web_ts CONFIGURE_DEPENDS ${_web}/src/*.ts)
  add_custom_command(OUTPUT ${VESTREL_WEB_OUT}/main.js
    COMMAND ${VESTREL_NPX} tsc -p ${_web} --outDir ${VESTREL_WEB_OUT}
    DEPENDS ${_web_ts} ${_web}/tsconfig.json
    WORKING_DIRECTORY ${_web}
    COMMENT "Compiling the browser page (tsc)")
  list(APPEND _web_outputs ${VESTREL_WEB_OUT}/main.js)
  set(VESTREL_WEB_BUILT ON)
else()
  message(STATUS "The browser page is not built: node or web/node_modules missing (run npm ci in web/)")
  set(VESTREL_WEB_BUILT OFF)
endif()
add_custom_target(vestrel_web ALL DEPENDS ${_web_outputs})
if(TARGET vestrel)
  add_dependencies(vestrel vestrel_web)
endif()

# The page in a real browser, when Chromium and playwright-core are there
# (not in the sanitizer build: the browser's timing under it proves nothing).
find_program(VESTREL_CHROMIUM NAMES chromium chromium-browser PATHS /usr/bin)
if(VESTREL_BUILD_TESTS AND NOT VESTREL_SANITIZE AND VESTREL_WEB_BUILT AND VESTREL_CHROMIUM
   AND EXISTS ${_web}/node_modules/playwright-core)
  add_test(NAME web_browser_test
    COMMAND ${VESTREL_NODE} ${_web}/tests/browser_test.mjs $<TARGET_FILE:vestrel> ${VESTREL_WEB_OUT}
            ${CMAKE_SOURCE_DIR}/examples/sample_mine.dxf ${CMAKE_BINARY_DIR})
  set_tests_properties(web_browser_test PROPERTIES ENVIRONMENT "CHROMIUM=${VESTREL_CHROMIUM}" TIMEOUT 180)
  # Longer work: the file chooser, a cancelled engine run, a grid with its plot.
  add_test(NAME web_browser_scenarios
    COMMAND ${VESTREL_NODE} ${_web}/tests/browser_scenarios.mjs $<TARGET_FILE:vestrel> ${VESTREL_WEB_OUT}
            ${CMAKE_SOURCE_DIR}/examples/sample_mine.dxf ${CMAKE_BINARY_DIR})
  set_tests_properties(web_browser_scenarios PROPERTIES ENVIRONMENT "CHROMIUM=${VESTREL_CHROMIUM}" TIMEOUT 240)
endif()
