# vestrel_check_layers(): fails the configure step when a layer links a layer
# above it. Each layer has a rank; a vestrel_<layer> library may link only
# vestrel_ libraries of a lower rank, and the system's own layers (the Parts,
# plot and grid) never link the host's implementation (cad, io) directly.
# A new layer must be given a rank here before it can be built.
set(VESTREL_LAYER_RANKS
  base=0 geom=1
  model=2 cad=2 io=2
  ui=3
  host=4
  grid=5
  plot=6 doc=6
  gridding=7 index=7 cleanup=7 stress=7
  utility=8
  rfri=9
  app=10
  shell=11)
# Layers that reach the drawing and the user only through host/.
set(VESTREL_HOST_CLIENTS grid plot doc gridding utility rfri index cleanup stress app)

function(_vestrel_layer_rank layer out)
  set(rank "")
  foreach(entry IN LISTS VESTREL_LAYER_RANKS)
    string(REPLACE "=" ";" pair "${entry}")
    list(GET pair 0 name)
    list(GET pair 1 value)
    if(name STREQUAL layer)
      set(rank ${value})
    endif()
  endforeach()
  set(${out} "${rank}" PARENT_SCOPE)
endfunction()

# Stops the configure step with every problem found, one a line.
function(_vestrel_layer_failures problems)
  if(problems)
    list(JOIN problems "\n  " text)
    message(FATAL_ERROR "Layer check failed:\n  ${text}")
  endif()
endfunction()

function(vestrel_check_layers)
  set(problems "")
  foreach(layer IN LISTS VESTREL_LAYERS)
    if(NOT TARGET vestrel_${layer})
      continue()
    endif()
    _vestrel_layer_rank(${layer} rank)
    if(rank STREQUAL "")
      list(APPEND problems "layer '${layer}' has no rank in cmake/LayerCheck.cmake")
      continue()
    endif()
    get_target_property(deps vestrel_${layer} LINK_LIBRARIES)
    if(NOT deps)
      continue()
    endif()
    foreach(dep IN LISTS deps)
      if(NOT dep MATCHES "^vestrel_(.+)$")
        continue()
      endif()
      set(below ${CMAKE_MATCH_1})
      _vestrel_layer_rank(${below} below_rank)
      if(below_rank STREQUAL "" OR NOT below_rank LESS rank)
        list(APPEND problems "vestrel_${layer} (rank ${rank}) links ${dep} (rank ${below_rank}): a layer may link only layers below it")
      endif()
      if(layer IN_LIST VESTREL_HOST_CLIENTS AND below MATCHES "^(cad|io)$")
        list(APPEND problems "vestrel_${layer} links ${dep}: the system reaches the drawing and the user only through vestrel_host")
      endif()
    endforeach()
  endforeach()
  _vestrel_layer_failures("${problems}")
endfunction()

# vestrel_check_host_clients(): the system's own layers include no header of
# cad/ or io/ and name nothing of theirs (host/ re-exports what they may use) (host/ links them, so the linker alone would not notice).
# Checked when the build is configured (a clean build, CI).
function(vestrel_check_host_clients)
  set(problems "")
  foreach(layer IN LISTS VESTREL_HOST_CLIENTS)
    file(GLOB files ${CMAKE_SOURCE_DIR}/src/${layer}/*.h ${CMAKE_SOURCE_DIR}/src/${layer}/*.cpp)
    foreach(f IN LISTS files)
      file(STRINGS ${f} hits REGEX "^[ \t]*#[ \t]*include[ \t]+\"(cad|io)/|(^|[^A-Za-z_])(cad|io)::")
      if(hits)
        file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${f})
        list(APPEND problems "${rel} reaches the host's implementation (cad/, io/): ${hits}")
      endif()
    endforeach()
  endforeach()
  _vestrel_layer_failures("${problems}")
endfunction()
