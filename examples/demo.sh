#!/usr/bin/env bash
# Vestrel's main job on the sample mine plan, without a person (`make demo`).
#
#   examples/demo.sh [BUILD_DIR]
#
# Runs examples/demo.scr in the vestrel host on examples/sample_mine.dxf:
# defines the base grid, builds the roof-sandstone grid from the drill-hole
# survey points, saves it and draws it into the drawing, and saves the
# drawing. Then maps of the drawing and of the grid over the plan, the grid
# as a GeoTIFF and back, a run of the
# stress engine on its bundled model and of the overburden model, the grid
# utility on the grid (examples/utility_demo.scr), the polyline utilities
# finding and mending the faults planted in the plan's line work
# (examples/cleanup.scr), examples/contours.scr gridding the surface
# contours (a factor grid, and the overburden depth above the seam as a
# topography grid) with the overburden model run under that surface,
# examples/geofeatures.scr gridding the faults' influence and the major
# horizontal stress's effect on the entries, each plotted with its legend.
# examples/model_commands.scr running the stress models from the drawing.
# examples/rfri.scr: the roof fall risk factor grids, the final index and
# the mapping of the assessment records on a copy of the plan.
# examples/index.scr turning the factor grids into indices, combining them
# (examples/index_project.prj) and mapping the composite over the entries.
# examples/area_seam.scr building an area factor grid from the gob and
# the seam grids of two mining steps, which `vestrel ferrok-input` turns into
# a model input (examples/seam_model.json) that `vestrel ferrok` solves.
# Everything lands in demo-out/; the last lines say where each result is.
#
# A step whose part of Vestrel is not built yet says so and is skipped; a
# step that runs and fails stops the demo with status 1.
set -u

ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=${1:-build}
case $BUILD in /*) ;; *) BUILD=$ROOT/$BUILD ;; esac
VESTREL=$BUILD/vestrel
OUT=$ROOT/demo-out

if [ ! -x "$VESTREL" ]; then
  echo "demo: $VESTREL is missing; run 'make build' first" >&2
  exit 1
fi
cd "$ROOT" || exit 1
rm -rf "$OUT"
mkdir -p "$OUT"
# The demo's runs keep their settings in a folder of their own, never in the
# user's; it goes with the other scratch files at the end.
export XDG_CONFIG_HOME=$OUT/.config

RESULTS=()
SKIPPED=()

step() { printf '\n== %s\n' "$1"; }
skip() { echo "   skipped: $1"; SKIPPED+=("$1"); }
result() { RESULTS+=("$(printf '%-34s %s' "$1" "$2")"); }
fail() { echo "demo: $1 failed (see above)" >&2; exit 1; }

# Whether `vestrel <name>` is one of the subcommands.
has_subcommand() { "$VESTREL" --help 2>/dev/null | grep -qE "^  $1( |$)"; }
# Whether the interactive host knows the command (its HELP lists them).
has_host_command() {
  has_subcommand script || "$VESTREL" --help 2>/dev/null | grep -q -- '--script' || return 1
  printf 'HELP\n' > "$OUT/.help.scr"
  "$VESTREL" --script "$OUT/.help.scr" 2>/dev/null | grep -qi "$1"
}

DRAWING=examples/sample_mine.dxf
GRID=$OUT/sandstone.grd
GRIDDED=$OUT/sample_mine_gridded.dxf

step "Survey-point grid of the roof sandstone thickness (script examples/demo.scr)"
if has_host_command torv_gridFromPoint; then
  "$VESTREL" "$DRAWING" --script examples/demo.scr --save "$GRIDDED" > "$OUT/demo-transcript.txt" 2>&1 \
    || { cat "$OUT/demo-transcript.txt"; fail "the gridding script"; }
  grep -E "points are obtained|Only .* points|saved to" "$OUT/demo-transcript.txt" | sed 's/^/   /'
  result "transcript of the session" "$OUT/demo-transcript.txt"
  result "survey-point grid" "$GRID"
  result "drawing with the grid drawn in" "$GRIDDED"
else
  skip "the gridding command is not in the host yet"
fi

step "Grid statistics"
if [ -f "$GRID" ]; then
  "$VESTREL" grid info "$GRID" --unit m | sed 's/^/   /' || fail "vestrel grid info"
  "$VESTREL" grid export "$GRID" -o "$OUT/sandstone.csv" || fail "vestrel grid export"
  result "grid cells as CSV" "$OUT/sandstone.csv"
else
  skip "no grid was built"
fi

step "Picture of the drawing"
if has_subcommand render; then
  SRC=$DRAWING
  [ -f "$GRIDDED" ] && SRC=$GRIDDED
  # A map: the plan in a frame with coordinates, scale bar and north arrow;
  # the grid's cell outlines kept in the drawing are painted with a legend.
  "$VESTREL" render "$SRC" -o "$OUT/sample_mine.png" --size 1600x1200 \
    --title "Sample colliery: roof sandstone thickness over the workings" --unit m || fail "vestrel render"
  result "picture of the drawing" "$OUT/sample_mine.png"
else
  skip "vestrel render is not built yet"
fi

step "Picture of the grid plot"
if [ -f "$GRID" ] && "$VESTREL" grid --help 2>&1 | grep -q plot && has_subcommand render; then
  # Ten colour classes as hatched regions, the legend to the right of the grid.
  "$VESTREL" grid plot "$GRID" -o "$OUT/sandstone_plot.dxf" --mode 7 --legend 2450,1040,2750,1890 \
    || fail "vestrel grid plot"
  # The map: the classes semi-transparent over the mine plan, with legend.
  "$VESTREL" grid plot "$GRID" -o "$OUT/sandstone_plot.png" --over "$DRAWING" --size 1600x1200 \
    || fail "vestrel grid plot of the map"
  result "grid plot (drawing)" "$OUT/sandstone_plot.dxf"
  result "grid plot (picture)" "$OUT/sandstone_plot.png"
else
  skip "vestrel grid plot or render is not built yet (or no grid)"
fi

step "The grid for GIS: GeoTIFF and back"
if [ -f "$GRID" ] && "$VESTREL" grid --help 2>&1 | grep -q import; then
  "$VESTREL" grid export "$GRID" -o "$OUT/sandstone.tif" || fail "vestrel grid export to GeoTIFF"
  "$VESTREL" grid import "$OUT/sandstone.tif" -o "$OUT/sandstone_from_tif.grd" | sed 's/^/   /' \
    || fail "vestrel grid import"
  cmp -s "$GRID" "$OUT/sandstone_from_tif.grd" && echo "   the grid read back from the GeoTIFF is the same file" \
    || fail "the GeoTIFF round trip"
  result "grid as GeoTIFF" "$OUT/sandstone.tif"
else
  skip "vestrel grid export/import of GeoTIFF is not built yet (or no grid)"
fi

step "Stress engine on its bundled model"
MODEL=$(ls examples/ferrok/*.inp 2>/dev/null | head -n 1)
if has_subcommand ferrok && [ -n "$MODEL" ]; then
  mkdir -p "$OUT/ferrok"
  cp "$(dirname "$MODEL")"/* "$OUT/ferrok/"
  # The engine writes its reports and result files into the current folder.
  (cd "$OUT/ferrok" && "$VESTREL" ferrok "$(basename "$MODEL")" > run.txt 2>&1) \
    || { cat "$OUT/ferrok/run.txt"; fail "vestrel ferrok"; }
  tail -n 3 "$OUT/ferrok/run.txt" | sed 's/^/   /'
  result "engine model and its results" "$OUT/ferrok/"
else
  skip "vestrel ferrok or its model is not built yet"
fi

step "Overburden stress under the bundled hill"
TOPO=examples/ferrok/hill_overburden.tmp
if has_subcommand topo && [ -f "$TOPO" ]; then
  mkdir -p "$OUT/topo"
  cp "$TOPO" "$OUT/topo/"
  # The report lands beside the input file.
  # The bundled model's seam mesh laid under the middle of the sample plan.
  "$VESTREL" topo "$OUT/topo/$(basename "$TOPO")" -o "$OUT/topo/overburden.grd" --origin 1400,1300 \
    > "$OUT/topo/run.txt" 2>&1 \
    || { cat "$OUT/topo/run.txt"; fail "vestrel topo"; }
  tail -n 3 "$OUT/topo/run.txt" | sed 's/^/   /'
  "$VESTREL" grid info "$OUT/topo/overburden.grd" --unit Pa | tail -n 5 | sed 's/^/   /'
  if "$VESTREL" grid plot "$OUT/topo/overburden.grd" -o "$OUT/topo/overburden_plot.dxf" > /dev/null 2>&1 \
     && "$VESTREL" grid plot "$OUT/topo/overburden.grd" -o "$OUT/topo/overburden_plot.png" --over "$DRAWING" \
          --title "Overburden stress on the seam under the bundled hill" --unit Pa > /dev/null 2>&1; then
    result "overburden stress plot (picture)" "$OUT/topo/overburden_plot.png"
  fi
  result "overburden stress grid and report" "$OUT/topo/"
else
  skip "vestrel topo or its model is not built yet"
fi

step "Grid utility on the sandstone grid (script examples/utility_demo.scr)"
if [ -f "$GRID" ] && [ -f "$GRIDDED" ] && has_host_command torv_gridUtility; then
  # The file names in the script are taken in demo-out/, the drawing's folder.
  "$VESTREL" "$GRIDDED" --script examples/utility_demo.scr > "$OUT/utility-transcript.txt" 2>&1 \
    || { cat "$OUT/utility-transcript.txt"; fail "the grid utility script"; }
  # The lines printed at the command line (the message boxes repeat them).
  awk 'BEGIN { split("Inside the outline of the workings:|Inverse distance less simple average:", title, "|") }
       /^Select inclusion polygons:$/ { print title[++n] }
       /^(Statistics|Current Grid):$/ { box = 1 } /^\[OK\]/ { box = 0 }
       !box && /^(Total Sample|Mean|Standard Deviation|Minimum Value|Maximum Value|No Data|Current Grid|Grid: |Correlation Coefficent)|grid cells are assigned/' \
    "$OUT/utility-transcript.txt" | sed 's/^/   /'
  result "utility session transcript" "$OUT/utility-transcript.txt"
  result "simple-average grid" "$OUT/sandstone_average.grd"
  result "difference of the two grids" "$OUT/sandstone_difference.grd"
  result "grid with four cells edited" "$OUT/sandstone_edited.grd"
else
  skip "the grid utility is not in the host yet (or no grid)"
fi

step "Checking and mending the line work (script examples/cleanup.scr)"
if has_host_command torv_checkOverlaps; then
  CLEANED=$OUT/sample_mine_cleaned.dxf
  "$VESTREL" "$DRAWING" --script examples/cleanup.scr --save "$CLEANED" > "$OUT/cleanup-transcript.txt" 2>&1 \
    || { cat "$OUT/cleanup-transcript.txt"; fail "the line-work script"; }
  grep -E "converted|joined|made closed|duplicat|overlap|intersected|are removed" "$OUT/cleanup-transcript.txt" \
    | grep -v "^This command" | sed 's/^ *//; s/^/   /'
  result "line-work checks (transcript)" "$OUT/cleanup-transcript.txt"
  result "drawing with the line work mended" "$CLEANED"
else
  skip "the polyline utilities are not in the host yet"
fi

step "Grids from the surface contours (script examples/contours.scr)"
CONTOUR_GRID=$OUT/surface.grd
DEPTH=$OUT/overburden_depth.top
if has_host_command torv_gridFromContour && has_host_command torv_topoGrid; then
  "$VESTREL" "$DRAWING" --script examples/contours.scr > "$OUT/contours-transcript.txt" 2>&1 \
    || { cat "$OUT/contours-transcript.txt"; fail "the contour gridding script"; }
  grep -E "related contour lines|saved to" "$OUT/contours-transcript.txt" | sed 's/^/   /'
  echo "   contour grid (surface elevation):"
  "$VESTREL" grid info "$CONTOUR_GRID" | sed 's/^/     /' || fail "vestrel grid info"
  echo "   topography grid (overburden depth above the seam):"
  "$VESTREL" grid info "$DEPTH" | sed 's/^/     /' || fail "vestrel grid info"
  "$VESTREL" grid plot "$CONTOUR_GRID" -o "$OUT/surface_plot.dxf" --mode 7 --legend 2450,1040,2750,1890 \
    || fail "vestrel grid plot of the contour grid"
  "$VESTREL" grid plot "$CONTOUR_GRID" -o "$OUT/surface_plot.png" --over "$DRAWING" --size 1600x1200 \
    || fail "vestrel grid plot of the contour grid's map"
  result "contour gridding transcript" "$OUT/contours-transcript.txt"
  result "contour grid" "$CONTOUR_GRID"
  result "contour grid plot (picture)" "$OUT/surface_plot.png"
  result "topography grid" "$DEPTH"
else
  skip "the contour gridding commands are not in the host yet"
fi

step "Overburden stress under the sample plan's surface"
if has_subcommand topo && [ -f "$DEPTH" ]; then
  mkdir -p "$OUT/overburden"
  # The model input written from the topography grid as the overburden
  # stress command writes it (meters/MPa, seam mesh 50 x 30 of 25 m).
  python3 examples/write_topo_input.py "$DEPTH" "$OUT/overburden/sample_overburden.tmp" | sed 's/^/   /' \
    || fail "writing the overburden model input"
  # The seam mesh starts at the topography grid's origin (fields 6 and 7 of
  # its first line), so the result overlays the plan.
  ORIGIN=$(head -n 1 "$DEPTH" | awk -F, '{ printf "%s,%s", $6, $7 }')
  "$VESTREL" topo "$OUT/overburden/sample_overburden.tmp" -o "$OUT/overburden/sample_stress.grd" --origin "$ORIGIN" \
    > "$OUT/overburden/run.txt" 2>&1 || { cat "$OUT/overburden/run.txt"; fail "vestrel topo on the topography grid"; }
  tail -n 2 "$OUT/overburden/run.txt" | sed 's/^/   /'
  "$VESTREL" grid info "$OUT/overburden/sample_stress.grd" | tail -n 5 | sed 's/^/   /'
  if "$VESTREL" grid plot "$OUT/overburden/sample_stress.grd" -o "$OUT/overburden/sample_stress_plot.dxf" > /dev/null 2>&1 \
     && "$VESTREL" grid plot "$OUT/overburden/sample_stress.grd" -o "$OUT/overburden/sample_stress_plot.png" \
          --over "$DRAWING" --title "Overburden stress on the seam under the plan's surface" --unit MPa \
          > /dev/null 2>&1; then
    result "seam stress plot (picture)" "$OUT/overburden/sample_stress_plot.png"
  fi
  result "seam stress grid and report" "$OUT/overburden/"
else
  skip "vestrel topo or the topography grid is not there"
fi

step "Fault influence and horizontal stress on the entries (script examples/geofeatures.scr)"
FAULT_GRID=$OUT/fault_influence.grd
STRESS_GRID=$OUT/horizontal_stress.grd
if has_host_command torv_geoFeatures && has_host_command torv_horizStress; then
  "$VESTREL" "$DRAWING" --script examples/geofeatures.scr > "$OUT/geofeatures-transcript.txt" 2>&1 \
    || { cat "$OUT/geofeatures-transcript.txt"; fail "the line feature gridding script"; }
  grep -E "Total number of|saved to" "$OUT/geofeatures-transcript.txt" | sed 's/^/   /'
  echo "   fault influence (0 to 100):"
  "$VESTREL" grid info "$FAULT_GRID" | sed 's/^/     /' || fail "vestrel grid info"
  echo "   horizontal stress effect on the entries (0 to 100):"
  "$VESTREL" grid info "$STRESS_GRID" | sed 's/^/     /' || fail "vestrel grid info"
  for g in fault_influence horizontal_stress; do
    "$VESTREL" grid plot "$OUT/$g.grd" -o "$OUT/${g}_plot.dxf" --mode 7 --legend 2450,1040,2750,1890 \
      || fail "vestrel grid plot of $g.grd"
    "$VESTREL" grid plot "$OUT/$g.grd" -o "$OUT/${g}_plot.png" --over "$DRAWING" --size 1600x1200 \
      || fail "vestrel grid plot of the map of $g.grd"
  done
  result "line feature gridding transcript" "$OUT/geofeatures-transcript.txt"
  result "fault influence grid" "$FAULT_GRID"
  result "fault influence plot (picture)" "$OUT/fault_influence_plot.png"
  result "horizontal stress grid" "$STRESS_GRID"
  result "horizontal stress plot (picture)" "$OUT/horizontal_stress_plot.png"
else
  skip "the line feature gridding commands are not in the host yet"
fi

step "Stress models from the drawing (script examples/model_commands.scr)"
MODELS=$OUT/models
if has_host_command torv_ferrok && has_host_command torv_topoStressModel && [ -f "$DEPTH" ] \
   && [ -f examples/ferrok/two_seams.inp ]; then
  mkdir -p "$MODELS"
  # The script names its files in this folder: the plan, the bundled model
  # with its surface, and the topography grid from the contours.
  cp "$DRAWING" examples/ferrok/two_seams.inp examples/ferrok/two_seams.top "$DEPTH" "$MODELS/"
  (cd "$MODELS" && "$VESTREL" sample_mine.dxf --script "$ROOT/examples/model_commands.scr" \
     --save sample_mine_stress.dxf > transcript.txt 2>&1) \
    || { cat "$MODELS/transcript.txt"; fail "the stress model script"; }
  grep -E "finished successfully|<two_seams|is saved|TopoStress are save" "$MODELS/transcript.txt" \
    | sed 's/^[[:space:]]*//; s/^/   /'
  echo "   seam 1 result file:"
  "$VESTREL" grid info "$MODELS/two_seams.f1" | sed 's/^/     /' || fail "vestrel grid info on a result file"
  echo "   step-2 total vertical stress (MPa):"
  "$VESTREL" grid info "$MODELS/stress_step2.grd" --unit MPa | tail -n 5 | sed 's/^/     /' \
    || fail "vestrel grid info"
  "$VESTREL" grid plot "$MODELS/stress_step2.grd" -o "$MODELS/stress_step2.png" --over "$DRAWING" --unit MPa \
    > /dev/null || fail "vestrel grid plot of the transferred stress"
  echo "   overburden stress on the seam (MPa):"
  "$VESTREL" grid info "$MODELS/sample_stress.grd" --unit MPa | tail -n 5 | sed 's/^/     /' \
    || fail "vestrel grid info"
  "$VESTREL" grid plot "$MODELS/sample_stress.grd" -o "$MODELS/sample_stress.png" --over "$DRAWING" --unit MPa \
    > /dev/null || fail "vestrel grid plot of the overburden stress"
  result "stress models transcript" "$MODELS/transcript.txt"
  result "transferred stress (grid)" "$MODELS/stress_step2.grd"
  result "transferred stress (picture)" "$MODELS/stress_step2.png"
  result "overburden stress (grid)" "$MODELS/sample_stress.grd"
  result "overburden stress (picture)" "$MODELS/sample_stress.png"
  result "drawing with the previews" "$MODELS/sample_mine_stress.dxf"
else
  skip "the stress model commands are not in the host yet (or no topography grid)"
fi

step "Roof fall risk index (script examples/rfri.scr)"
if has_host_command torv_RFRI_Calc; then
  # The factor grids live in the drawing's folder: the plan is copied there.
  RFRI=$OUT/rfri
  mkdir -p "$RFRI"
  cp "$DRAWING" "$RFRI/sample_mine.dxf"
  "$VESTREL" "$RFRI/sample_mine.dxf" --script examples/rfri.scr --save "$RFRI/sample_mine_rfri.dxf" \
    > "$RFRI/rfri-transcript.txt" 2>&1 || { cat "$RFRI/rfri-transcript.txt"; fail "the roof fall risk script"; }
  grep -E "Total number of features|is skipped|default file was created|RFRI Grid has been|defects are processed" \
    "$RFRI/rfri-transcript.txt" | sed 's/^/   /'
  echo "   final RFRI grid:"
  "$VESTREL" grid info "$RFRI/RFRI_FinalValue.grd" | sed 's/^/     /' || fail "vestrel grid info of the RFRI grid"
  "$VESTREL" grid plot "$RFRI/RFRI_FinalValue.grd" -o "$RFRI/rfri_plot.dxf" --mode 7 --legend 2450,1040,2750,1890 \
    || fail "vestrel grid plot of the RFRI grid"
  "$VESTREL" render "$RFRI/rfri_plot.dxf" -o "$RFRI/rfri_plot.png" --size 1600x1200 \
    || fail "vestrel render of the RFRI grid"
  # The records coloured by their RFRI, over the pillars, with labels and legend.
  "$VESTREL" render "$RFRI/sample_mine_rfri.dxf" -o "$RFRI/rfri_mapping.png" --size 1600x1200 \
    --layers "PILLARS,MINE_OUTLINE,RFRI_ASSESSMENTS,0" \
    || fail "vestrel render of the RFRI mapping"
  result "roof fall risk transcript" "$RFRI/rfri-transcript.txt"
  result "factor grids and final RFRI grid" "$RFRI/"
  result "final RFRI plot (picture)" "$RFRI/rfri_plot.png"
  result "RFRI record mapping (picture)" "$RFRI/rfri_mapping.png"
else
  skip "the roof fall risk commands are not in the host yet"
fi

step "Stability index over the entries (script examples/index.scr)"
if [ -f "$GRID" ] && [ -f "$CONTOUR_GRID" ] && has_host_command torv_indexMapping && has_subcommand index; then
  INDEX_MAP=$OUT/index_map.dxf
  "$VESTREL" "$DRAWING" --script examples/index.scr --save "$INDEX_MAP" > "$OUT/index-transcript.txt" 2>&1 \
    || { cat "$OUT/index-transcript.txt"; fail "the stability index script"; }
  grep -E "Index has been saved|Final Index saved|regions are constructed|reduced to|hatchs are created|Legend is created!" \
    "$OUT/index-transcript.txt" | uniq | sed 's/^ *//; s/^/   /'
  # The same composite from the command line: the same file.
  "$VESTREL" index combine examples/index_project.prj -o "$OUT/composite_index_cli.grd" > /dev/null \
    || fail "vestrel index combine"
  cmp -s "$OUT/composite_index.grd" "$OUT/composite_index_cli.grd" \
    || fail "vestrel index combine (a grid other than the dialog's)"
  echo "   vestrel index combine writes the same composite grid"
  echo "   composite stability index:"
  "$VESTREL" grid info "$OUT/composite_index.grd" | sed 's/^/     /' || fail "vestrel grid info"
  "$VESTREL" render "$INDEX_MAP" -o "$OUT/index_map.png" --size 1600x1200 \
    --layers "PILLARS,STABILITY_INDEX,MINE_OUTLINE" || fail "vestrel render of the index map"
  result "stability index transcript" "$OUT/index-transcript.txt"
  result "index grids" "$OUT/sandstone_index.grd, $OUT/surface_index.grd"
  result "composite stability index" "$OUT/composite_index.grd"
  result "index map (drawing)" "$INDEX_MAP"
  result "index map with legend (picture)" "$OUT/index_map.png"
else
  skip "the stability index commands are not in the host yet (or no factor grids)"
fi

step "Area factor of the gob and seam grids of two mining steps (script examples/area_seam.scr)"
SEAM=$OUT/seam
if has_host_command torv_sFactorInArea && has_host_command torv_seamGrid; then
  mkdir -p "$SEAM"
  "$VESTREL" "$DRAWING" --script examples/area_seam.scr --save "$SEAM/sample_mine_seam.dxf" \
    > "$OUT/area-seam-transcript.txt" 2>&1 || { cat "$OUT/area-seam-transcript.txt"; fail "the area and seam grid script"; }
  grep -E "Boundary objects existed|are related to the grid|Gob polygons were selected|saved to" \
    "$OUT/area-seam-transcript.txt" | grep -v "^\[" | sed 's/^/   /'
  echo "   area factor grid of the gob:"
  "$VESTREL" grid info "$OUT/gob_factor.grd" | tail -n 5 | sed 's/^/     /' || fail "vestrel grid info"
  result "area and seam grid transcript" "$OUT/area-seam-transcript.txt"
  result "gob area factor grid" "$OUT/gob_factor.grd"
  result "seam grids (steps 1 and 2)" "$SEAM/seam_step1.txt, seam_step2.txt"
  if has_subcommand render; then
    "$VESTREL" render "$SEAM/sample_mine_seam.dxf" -o "$SEAM/seam_step2.png" --size 1000x1100 \
      --window 1080,1090,1760,1840 \
      || fail "vestrel render of the seam grid"
    result "seam grid of step 2 (picture)" "$SEAM/seam_step2.png"
  fi
else
  skip "the area factor and seam grid commands are not in the host yet"
fi

step "Seam stresses from the seam grids (vestrel ferrok-input, then vestrel ferrok)"
if has_subcommand ferrok-input && has_subcommand ferrok && [ -f "$SEAM/seam_step2.txt" ]; then
  cp examples/seam_model.json "$SEAM/"
  "$VESTREL" ferrok-input "$SEAM/seam_model.json" -o "$SEAM/seam_model.inp" | sed 's/^/   /' \
    || fail "vestrel ferrok-input"
  (cd "$SEAM" && "$VESTREL" ferrok seam_model.inp > ferrok-run.txt 2>&1) \
    || { cat "$SEAM/ferrok-run.txt"; fail "vestrel ferrok on the seam model"; }
  tail -n 3 "$SEAM/ferrok-run.txt" | sed 's/^/   /'
  result "seam model input and results" "$SEAM/"
else
  skip "vestrel ferrok-input or the seam grids are not there"
fi

step "Undo, aliases and help at the command line (script examples/undo_demo.scr)"
if has_host_command UNDO; then
  # The script ends at its last line, a slip, on purpose: a script stops at a
  # command that names none, and says which.
  "$VESTREL" "$DRAWING" --script examples/undo_demo.scr > "$OUT/undo-transcript.txt" 2>&1
  grep -q "Did you mean RECTANG?" "$OUT/undo-transcript.txt" || { cat "$OUT/undo-transcript.txt"; fail "the undo script"; }
  grep -E "^RECTANG:|^Aliases:|Undone|Redone|Nothing to|Did you mean" "$OUT/undo-transcript.txt" | sed 's/^/   /'
  result "undo and help (transcript)" "$OUT/undo-transcript.txt"
else
  skip "UNDO is not in the host yet"
fi

rm -rf "$OUT/.help.scr" "$OUT/.config"
printf '\n== Results\n'
for r in "${RESULTS[@]}"; do echo "   $r"; done
if [ ${#SKIPPED[@]} -gt 0 ]; then
  printf '\n== Not run yet\n'
  for s in "${SKIPPED[@]}"; do echo "   $s"; done
fi
# The browser gets a copy of the plan in a folder of its own: the server
# works in its --root, so what is saved and run there stays there.
mkdir -p "$OUT/serve"
cp examples/sample_mine.dxf "$OUT/serve/"
printf '\n== In a browser\n'
echo "   $VESTREL serve $OUT/serve/sample_mine.dxf --root $OUT/serve"
echo "   (prints an address with a secret token: open it in a browser on this machine)"
exit 0
