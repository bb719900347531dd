/*
 * Holds the long help of every command, keyed by command name, and returns it to HELP NAME through
 * a lookup that ignores case. The host's commands come first, then the system's own, each text a
 * summary line followed by indented prompt and option lines. Passages shared by several commands
 * (selection, the grid page, the build buttons, the RFRI pages) are macros. A macro expands to
 * adjacent string literals that the compiler joins with its neighbours, so each entry's text is
 * still one static literal. The help texts are plain data: nothing here runs a command or checks
 * that an entry's command exists.
 */
#include "shell/command_help.h"

#include "base/text.h"

namespace shell {

namespace {

// One command's long help; both views point at string literals, so entries never dangle.
struct HelpEntry {
  // Compared ignoring case with the name helpOn resolved, so the mixed-case system names such as
  // torv_gridUtility match however they are typed.
  std::string_view name;
  // No leading newline: helpOn prints one before the text. Lines after the first are indented two
  // spaces for a prompt or page and four for its continuation, and these texts rely on that
  // layout.
  std::string_view text;
};

// How objects are selected, as ERASE and LIST ask.
#define VESTREL_SELECT_HELP \
    "  Select objects: pick them (a point, or #HANDLE), or a keyword: ALL, Window, Crossing,\n" \
    "    WPolygon, CPolygon, Fence, Last, Previous; Remove and Add switch between taking\n" \
    "    objects out of the set and putting them in. Enter ends the selection."

// The "Grid Dimension" page that opens every grid-building dialog.
#define VESTREL_GRID_PAGE_HELP \
    "  Page \"Grid Dimension\": \"X/Y Coordinate of Grid Origin:\", \"Rotation to X axis (degree)\",\n" \
    "    \"Cell Width in X/Y Direction:\", \"Number of Cells in X/Y Direction:\" (1-2000), \"Pick a\n" \
    "    Point\", \"< Geometry\", \"< Cell Size\", \"< Preview Grid\", \"Save As ...\", \"Import From ...\"."

// The buttons a "Build Grid" page ends with, and the unsaved-grid question.
#define VESTREL_BUILD_BUTTONS_HELP \
    "    \"< Build Grid\", \"< Draw Grid\", \"< Save Grid\" (\"Pick a file\" names the file) build, draw\n" \
    "    and write the grid; Cancel with an unsaved grid asks to save it first."

// The twelve RFRI factor pages share one design.
#define VESTREL_RFRI_PAGES_HELP \
    "  Twelve factor pages (\"Angular Discontinuities\", \"Joint Frequency\", \"Strata Strength\",\n" \
    "    \"Shear Rupture Surfaces\", \"Joint Separations\", \"Strata Shift\", \"Strata Separation\",\n" \
    "    \"Rock Debris\", \"Roof Shape\", \"Ground Water\", \"Seismic Activity\", \"Roof Def. Rate\"),\n" \
    "    each with the \"Assessment Value\" list and the buttons \"Draw Defects\" (closed polylines\n" \
    "    on the factor's RFRI_* layer; type a level number to change it), \"Make Grid\", \"View Grid\",\n" \
    "    \"Edit Grid\", \"Save Grid\" (RFRI_*.grd in the drawing's folder) and \"Set Details...\"."

// How the RFRI defect commands select the defects that carry a record.
#define VESTREL_RFRI_SELECT_HELP \
    "  Select RFRI Entites: the polygons to work on; only those carrying an RFRI record are taken."

// How the polyline checks select what they check.
#define VESTREL_POLYLINE_SELECT_HELP \
    "  Select objects to check: the objects to look through; SLayer takes every object on\n" \
    "    layers you name or pick.\n"

// Order does not matter for lookup, but a name given twice would only ever show its first text.
// The selection and grid-page macros end without a newline, so entries that go on after one add
// "\n" themselves. The polyline-selection macro ends with "\n", so the literal after it starts a
// new line directly.
const HelpEntry kHelp[] = {
    {"NEW", "Starts a new, empty drawing (layer 0, the host's variables) and makes it current.\n"
            "Nothing of it can be undone: UNDO in a new drawing has nothing to undo."},
    {"OPEN", "Opens a drawing file (DXF, any release from R12) and makes it current.\n"
             "  File to open [Drawing (*.dxf)] in FOLDER: a file name, relative to the folder shown;\n"
             "    ? lists the drawings there; *cancel* gives up.\n"
             "Damaged parts of a file are repaired where they can be, and each repair is said."},
    {"SAVE", "Saves the current drawing to its file (DXF R2000); a new drawing asks for a name as\n"
             "SAVEAS does. The file is written whole to a temporary file first, so a failed save\n"
             "never damages the former one."},
    {"SAVEAS", "Saves the current drawing under a new name.\n"
               "  File to save [Drawing (*.dxf)] in FOLDER <NAME>: a file name, relative to the\n"
               "    folder shown; Enter takes the name offered; ? lists the drawings there.\n"
               "An existing file is replaced only when you answer Yes."},
    {"CLOSE", "Closes the current drawing. A drawing changed since it was saved asks first:\n"
              "  Yes saves it and closes, No closes without saving, Cancel keeps it open."},
    {"QUIT", "Ends the session (EXIT and Ctrl-D at \"Command:\" do the same). Each changed drawing\n"
             "asks first: Yes saves it, No drops the changes, Cancel goes back to \"Command:\"."},
    {"LAYER", "Lists and changes layers.\n"
              "  Enter an option [?/New/Set/ON/OFF/Color/Freeze/Thaw/LOck/Unlock]:\n"
              "    ?       list the layers matching a name list (wildcards * and ?, <*> all)\n"
              "    New     make layers (a comma list of names)\n"
              "    Set     make a layer current\n"
              "    ON/OFF  show or hide layers;  Freeze/Thaw  hide and exclude from work, or not\n"
              "    LOck/Unlock  keep the objects of layers from change, or not\n"
              "    Color   a colour number (1-255), then the layers that take it\n"
              "Layer names complete with Tab at a terminal. Enter ends the command."},
    {"LINE", "Draws lines, one per segment.\n"
             "  Specify first point: a point (x,y), @dx,dy from the last point, or #HANDLE's point\n"
             "  Specify next point or [Close/Undo]: the next point; Close joins the first point,\n"
             "    Undo takes back the last segment, Enter or Esc ends."},
    {"PLINE", "Draws one lightweight polyline through points.\n"
              "  Specify start point:\n"
              "  Specify next point or [Close/Undo]: as LINE; Close makes the polyline closed."},
    {"POINT", "Draws a point object.\n  Specify a point:"},
    {"RECTANG", "Draws a closed rectangle as a polyline.\n"
                "  Specify first corner point:\n  Specify other corner point:"},
    {"ERASE", "Erases the selected objects (those on locked layers are left and counted).\n" VESTREL_SELECT_HELP},
    {"LIST", "Shows what the selected objects are: type, layer, handle, colour, geometry, length\n"
             "and area of curves, extended data.\n" VESTREL_SELECT_HELP},
    {"ZOOM", "Changes the view.\n"
             "  Enter an option [Extents/Window/Previous] <Extents>: the whole drawing, a window\n"
             "    of two corners, or the view before the last zoom."},
    {"REDRAW", "Removes temporary graphics (marks, highlights) from the view."},
    {"RENDER", "Writes a map of a drawing (PNG, SVG or PDF): the plan in a frame with coordinates, a\n"
               "title, a scale bar and a north arrow; grid plots in view are painted over the plan,\n"
               "see-through, with their legend.\n"
               "At \"Command:\": the current view of the current drawing; a file dialog asks for\n"
               "the picture's name (its extension, .png, .svg or .pdf, chooses the format).\n"
               "As `vestrel render DRAWING -o OUT`: the drawing file's extents, or a window of it;\n"
               "--plain draws the plan alone."},
    {"GETVAR", "Shows a system variable.\n"
               "  Enter variable name or [?]: a name (CLAYER, LUPREC, VIEWSIZE, ...); ? lists them all."},
    {"SETVAR", "Sets a system variable.\n"
               "  Enter variable name or [?]: the variable\n"
               "  Enter new value for NAME <value>: the new value; Enter keeps it.\n"
               "Read-only variables are said to be so and stay as they are."},
    {"MENU", "Shows the menu bar of the loaded modules and runs an item of a menu: choose the\n"
             "menu, then the item, by its number or its name."},
    {"HELP", "HELP lists every command and alias; HELP NAME shows what one command does, its\n"
             "prompts and options (NAME may be an alias)."},
    {"UNDO", "Undoes what the last commands did to the current drawing, one command at a time:\n"
             "entities, layers, variables, the base grid and the system's records.\n"
             "  Enter the number of operations to undo <1>: how many commands back.\n"
             "Each undone command is named. Undo goes back to the drawing as it was opened or\n"
             "made; REDO puts back what UNDO took. A command broken off half way (Ctrl-C during\n"
             "long work, or one that fails) is put back at once and leaves nothing to undo."},
    {"U", "Undoes the last command (UNDO 1)."},
    {"REDO", "Redoes the command the last UNDO or U undid; new work after an undo forgets it."},

    // The system's own commands.
    {"torv_setGrid", "Defines the drawing's base grid, the grid every grid dialog starts from.\n"
                     "Opens \"Define a Grid\" with one page:\n" VESTREL_GRID_PAGE_HELP "\n"
                     "OK keeps the grid in the drawing (saved with it) and in the user's profile, so the\n"
                     "next drawing starts from it too."},
    {"tabTest", "Opens the same dialog as torv_setGrid (\"Define a Grid\"):\n" VESTREL_GRID_PAGE_HELP "\n"
                "OK keeps the base grid for this drawing and session only; nothing is written to the\n"
                "user's profile."},
    {"torv_gridFromContour", "Builds a factor grid by interpolating between contour lines of the drawing.\n"
                             "Opens \"Create Grid from Contours\":\n" VESTREL_GRID_PAGE_HELP "\n"
                             "  Page \"Build Grid\": \"Define Contour Layers\" list and \"<Pick Layer\",\n"
                             "    \"Description:\" (the grid's title), the output file (.grd);\n"
                             VESTREL_BUILD_BUTTONS_HELP},
    {"torv_topoGrid", "Builds the topography grid (overburden depth per cell) the stress models read,\n"
                      "from surface contours. Opens \"Topography Grid Generator for Ferrok\":\n"
                      VESTREL_GRID_PAGE_HELP "\n"
                      "  Page \"Build Grid\": \"Define Contour Layers\" list and \"<Pick Layer\", \"Contour Type\"\n"
                      "    (\"Overburden\" or \"Elevation\" with \"Seam Level :\"), \"Units\" (\"Feet\"/\"Meters\"),\n"
                      "    the output file (.top); cells must be square;\n" VESTREL_BUILD_BUTTONS_HELP},
    {"torv_gridFromPoint", "Builds a factor grid from scattered survey points (points, or vertices of lines and\n"
                           "polylines, their elevation the value) or from a text file of x,y,z lines.\n"
                           "Opens \"Create Grid from Survey Points\":\n" VESTREL_GRID_PAGE_HELP "\n"
                           "  Page \"Build Grid\": \"Define Point Layers\" list and \"Pick a Layer\", \"From External\n"
                           "    File\", \"Interpolations\" (\"Simple Average\"/\"Inverse Distance\"), \"Min. Points:\",\n"
                           "    \"Max. Search R (%):\", \"Grid Title\", \"Output File (.grd) :\";\n"
                           VESTREL_BUILD_BUTTONS_HELP},
    {"torv_geoFeatures", "Builds an influence grid (0-100) around linear geological features such as faults\n"
                         "and cutter roof. Opens \"Create Grid from Linear Geological Features\":\n"
                         VESTREL_GRID_PAGE_HELP "\n"
                         "  Page \"Build Grid\": \"Define Feature Layers\" list and \"<Pick Layer\", \"Influence\n"
                         "    Distance:\" and \"Pick a distance\", \"Accumulation\", \"Grid Title\", the output file;\n"
                         VESTREL_BUILD_BUTTONS_HELP},
    {"torv_horizStress", "Builds a grid (0-100) of the horizontal stress effect on entries from their\n"
                         "projection lines and the direction of the maximum horizontal stress.\n"
                         "Opens \"Create Grid for Horizontal Stress Effect on Entries\":\n" VESTREL_GRID_PAGE_HELP "\n"
                         "  Page \"Build Grid\": \"Entry Projection Layers\" list and \"<Pick Layer\", \"Width of\n"
                         "    Entries\", \"Orientation of Max Stress\" and \"Pick a orientation\", \"Grid Title\";\n"
                         VESTREL_BUILD_BUTTONS_HELP},
    {"torv_sFactorInArea", "Builds a factor grid from closed areas such as valleys or ponds: cells inside get\n"
                           "one value, cells outside another. Opens \"Create Grid for Area Based Factor\":\n"
                           VESTREL_GRID_PAGE_HELP "\n"
                           "  Page \"Create Boundary\": \"Influence Range :\" and \"< Range\", the \"Layers\" list,\n"
                           "    \"< Create from Polylines in Layer\", \"< Create from Center Lines\", \"< Create from\n"
                           "    Area Boundary\", \"< Check Boundaries\", \"< Delete Boundaries\" (on TORV_Working_Layer).\n"
                           "  Page \"Build Grid\": \"Inside Boundary:\", \"Outside Boundary:\", \"Algorithm\" (\"Middle\n"
                           "    Point\"/\"Area Based\", \"Min. Area Inside (%):\"), \"< Change Cells\", \"Remove Boundaries\",\n"
                           "    and \"< Build Grid\", \"< Draw Grid\", \"< Save Grid\" (.grd)."},
    {"torv_seamGrid", "Builds the seam grid of the laminated stress model: each square element is pillar,\n"
                      "entry or gob. Opens \"Seam Grid Generator for Ferrok\":\n" VESTREL_GRID_PAGE_HELP "\n"
                      "  Page \"Build Grid\": \"Pillar Layer\" and \"Gob Layer\" lists (tick layers, or pick an object\n"
                      "    with the button) with \"Preview\", \"Element Code\" (\"Pillar:\", \"Entry:\", \"Gob:\"),\n"
                      "    \"Algorithm\" (\"Middle Point\"/\"Area Based\", \"Min. Area Inside (%):\"), \"Output File\n"
                      "    (.txt) :\"; buttons \"Build Grid ...\", \"Edit Cells ...\", \"Draw Grid ...\", \"Save Grid ...\"."},
    {"torv_topoStressModel", "Computes the overburden (topographic) stress on the seam and saves it as a .grd\n"
                             "grid. Opens \"Overburden Stress Calculation\" with three pages:\n"
                             "  \" Surface Grid \": \"Load Topographic File\" (.top or .grd), \"< Preview Grid\", \"Type\"\n"
                             "    (\"Overburden Thickness\"/\"Elevation\"), \"Units\" (\"inches/Psi\", \"feet/Psi\", \"meters/Pa\").\n"
                             "  \" Seam Grid \": \"From File ...\" or \"New ...\" (the seam grid), \"< Preview Grid\", \"Output\n"
                             "    File :\" and \"Pick output file name\", \"Seam Level\", \"Use Seam Average Value\",\n"
                             "    \"Preview Result\".\n"
                             "  \" Properties&Controls \": \"Poission's Ratio :\", \"Elastic Modulus\", \"Lamination(layer)\n"
                             "    Thickness\", \"Vertical Stress Gradient\", \"OverRelax Factor :\", \"Disp. Convergence\n"
                             "    Level\", \"Max. Number of Iterations :\".\n"
                             "OK writes the model's input, runs it (Ctrl-C stops it) and writes NAME_Stress.grd."},
    {"torv_ferrok", "Runs the laminated seam stress model (Ferrok) on a model input file.\n"
                    "Opens \"Ferrok Stress Calculation\":\n"
                    "  \"Input File Name: (.inp)\" with \"Select File\": the model input; it is read and checked.\n"
                    "  \"Run\": asks for Enter, then runs the model (progress shown; Ctrl-C stops it).\n"
                    "  \"Exit\": closes the dialog.\n"
                    "Results go to the input file's folder, one NAME.fN file per seam, and are named."},
    {"torv_convFerrokGrid", "Transfers results of the seam stress model into grid files the other tools read.\n"
                            "Opens \"Grid Transfer from Ferrok Output\":\n"
                            "  \"Select\": the model's output file (NAME.fN); its result items are listed\n"
                            "    (\"Item#\", \"Item Name\", \"Unit\", \"Step\", grid size); select one.\n"
                            "  \"Preview...\": plots the selected item; \"Transfer...\": asks for a .grd file name\n"
                            "    and writes the item there as a grid; \"Exit\" closes."},
    {"torv_genFactor", "Turns a factor grid (any units) into an index grid on a 0-100 scale.\n"
                       "Opens \"Individual Factor Generation/Normalization\" (\"Next>>\" and \"<< Back\" step):\n"
                       "  Page \"Grid File\": \"Select a Grid File\" (the input .grd and its summary), \"Select a\n"
                       "    Output Grid File\" (NAME_index.grd by default), \"Description:\", \"< Grid Preview\".\n"
                       "  Page \"Function\": \"Minimum Value:\"/\"Maxmum Value:\" of the input, \"Functions\" (\"Linear\",\n"
                       "    \"Step\", \"Exponential\"), \"Index Tendency with Increasing Grid Value :\" (\"Normal\"/\n"
                       "    \"Inverse\"), \"Lower:\", \"Upper:\", \"Preview Final Grid\".\n"
                       "OK writes the index grid and plots it when \"Preview Final Grid\" is ticked."},
    {"torv_StabilityIndex", "Combines factor index grids into one composite stability index (0-100) by a\n"
                            "weighted sum; the list of factors is a project (.prj file).\n"
                            "Opens \"Stability Index Generation\":\n"
                            "  \"Current Project:\" and \"< Select Project\"; the list (\"Factor Name\", \"Grid File\",\n"
                            "    \"Description\", \"Weighting\"); \"Name\", \"Weighting Factor\", \"Factor Grid:\" with\n"
                            "    \"< Select Index Grid\"; \"Add\", \"Remove\", \"Update\".\n"
                            "  \"Create Index\": computes the index and asks to save it as a .grd grid.\n"
                            "  \"Save and Exit\" writes the project file; \"Exit\" closes without saving it."},
    {"torv_indexMapping", "Maps a stability index grid over the entries between pillars as coloured hatches.\n"
                          "Opens \"Mapping Stability Index on Entries\":\n"
                          "  \"Index Grid File:\" with \"Pick the file\"; \"Pillar Layers\" list and \"Pick a layer\";\n"
                          "  \"Options\": \"All Values\", \"Larger than\", \"Small than\" a threshold, \"Black/White\";\n"
                          "  \"Mapping Layer:\" list and \"New\" (the layer the hatches go on);\n"
                          "  \"Preview Grid\", \"< Analyze ...\" (builds the regions), \"< Pick Region\", \"Hatch\"\n"
                          "    (draws the hatches and asks to keep them), \"Exit\"."},
    {"torv_gridUtility", "Views, plots and changes grid files. Opens \"Grid Utility\":\n"
                         "  \"Select File ...\", \"New Grid ...\" (a grid defined as in torv_setGrid), \"Save As ...\",\n"
                         "    \"Read from ...\" (values from another grid); \"Current Grid File\" and its statistics.\n"
                         "  \"Operations:\" (\"Add\", \"Subtract\", \"Multiply\", \"Divide\", \"Square\", \"Square Root\") with\n"
                         "    \"Value:\": \"Apply to Grid\" (with the value, or inside/outside polygons), \"Apply with\n"
                         "    Grids...\" (cell by cell with another grid).\n"
                         "  \"Layer:\", \"Type:\" (\"Polygons\", \"Points\", \"Faces\", ...), \"Color\", \"Group\": how a plot\n"
                         "    is drawn; \"< Plot\", \"< Legend\", \"< Preview\", \"Colors ...\", \"< New\" (a layer),\n"
                         "    \"< Move Position\" (grid origin), \"< Editor\" (cell values).\n"
                         "Cells without data stay so through every operation and are left out of statistics."},
    {"torv_createPolylineFromObjects", "Builds one polyline through the vertices of objects picked in turn, each joined\n"
                                       "by its nearer (or farther) end to the path so far.\n"
                                       "  [Elevation/Close/Reverse order/Undo object/to Nearest end/<Select object:>]:\n"
                                       "    pick the objects one by one; Elevation sets the polyline's elevation, Close\n"
                                       "    closes it and ends, Reverse reverses the points so far, Undo drops the last\n"
                                       "    object, Nearest/Farthest switches which end joins.\n"
                                       "Enter ends and draws the polyline on the current layer; Esc draws nothing."},
    {"torv_joinPolylines", "Joins lines and polylines that meet end to end into as few polylines as possible.\n"
                           VESTREL_POLYLINE_SELECT_HELP
                           "  Convert Line to Polyline? (Yes/No): lines are turned into polylines first.\n"
                           "  Do you want to join these polylines? (Yes/No): the count found is said first.\n"
                           "Says how many were joined; UNDO puts them back."},
    {"torv_checkClosedPolylines", "Finds polylines that are not closed and closes them.\n"
                                  VESTREL_POLYLINE_SELECT_HELP
                                  "  Do you want to close these polylines? (Yes/No): the open ones are counted first.\n"
                                  "Polylines on locked layers and those with fewer than 3 distinct vertices stay\n"
                                  "open, and are counted."},
    {"torv_checkOverlaps", "Finds closed polylines that overlap one another and highlights them.\n"
                           VESTREL_POLYLINE_SELECT_HELP
                           "  <Enter> to continue ...: the check runs; the overlapping ones are drawn and highlighted.\n"
                           "Polylines that cross themselves are not checked, and are counted; Ctrl-C stops the\n"
                           "check and shows what was found so far. The drawing is not changed."},
    {"torv_checkDuplicates", "Finds duplicate closed polylines (the same outline twice).\n" VESTREL_POLYLINE_SELECT_HELP
                             "  Enter an Option[Move to working layer/Delete/<Do nothing>]: the duplicates go to\n"
                             "    TORV_Working_Layer, are erased, or stay (those on locked layers stay).\n"
                             "Ctrl-C stops the check and shows what was found so far."},
    {"torv_checkContours", "Checks contour lines: which of them intersect, or which have a given elevation.\n"
                           "  <Intersection>/[Input the elevation value]: Enter (or I) checks intersections, a\n"
                           "    number checks for contours at that elevation.\n"
                           "  Select objects to check intersection: (or ... value N :) the contours.\n"
                           "The contours found are highlighted and counted."},
    {"torv_clearWorkingLayer", "Erases every object on the working layer, or on layers you choose.\n"
                               "  [Select Layers to clear/<TORV_Working_Layer>]: Enter clears TORV_Working_Layer;\n"
                               "    Select opens \"Select Layers to Clear\" (a list of layers).\n"
                               "  Remove all N objects in layer:<LAYERS>! (OK/Cancel): OK erases them.\n"
                               "UNDO puts them back."},
    {"torv_RFRI_Draw", "Draws roof-fall defects and builds one RFRI factor grid per factor from them.\n"
                       "Opens \"Draw the Defects for the RFRI\":\n" VESTREL_GRID_PAGE_HELP "\n"
                       VESTREL_RFRI_PAGES_HELP},
    {"torv_RFRI_Calc", "Combines the twelve RFRI factor grids (RFRI_*.grd in the drawing's folder) into the\n"
                       "final roof fall risk index grid, RFRI_FinalValue.grd. Opens \"RFRI Calculation\":\n"
                       "  One row per factor, under \"Geologic Factors\", \"Mining Induced Failures\", \"Roof\n"
                       "    Profile\", \"Moisture Factor\" and \"Measurement-Based Adjustments\": \"Found\" and\n"
                       "    \"Valid\" (the file exists and matches the others), its file name, \"Select File...\".\n"
                       "    A missing factor is given a default grid while the dialog is open.\n"
                       "  \"Calculate RFRI\" computes the final grid, \"View Grid\" plots it, \"Save Grid\" writes\n"
                       "    RFRI_FinalValue.grd; \"OK\" and \"Cancel\" close and remove the default grids."},
    {"torv_RFRI_Input", "Gives roof-fall defect polygons their RFRI assessment (a record on the polygon).\n"
                        "  Assign assessment value[Draw Polygon/<Select Polygon>]: pick a closed polyline, or\n"
                        "    D to draw one (Start Point:, Next Point: ..., Enter closes it); Enter ends.\n"
                        "  Dialog \"Assign RFRI Assesment Value\" (\"Modify ...\" for a polygon that has one):\n"
                        "    \"Measurement ID:\" and the twelve factor lists under \"Geologic Factors\", \"Mining\n"
                        "    Induced Failures\", \"Roof Profile\", \"Moisture Factor\", \"Measurement-Based\n"
                        "    Adjustments\". OK writes the record; the command asks for the next polygon."},
    {"torv_RFRI_List", "Lists the RFRI records of defect polygons, one polygon at a time.\n" VESTREL_RFRI_SELECT_HELP "\n"
                       "Each polygon is highlighted and its measurement and twelve assessments printed;\n"
                       "  <Enter> key to continue ...: the next one (Esc ends the listing)."},
    {"torv_RFRI_Label", "Writes each defect polygon's measurement ID as a text at its centre.\n"
                        VESTREL_RFRI_SELECT_HELP "\n"
                        "  Specify label size(0 - Auto size) <N>: the text height; 0 sizes each to its polygon.\n"
                        "  Dialog \"Select Layer for Labels\": the layer the texts go on (the current layer\n"
                        "    if none is chosen)."},
    {"torv_RFRI_Mapping", "Computes each defect polygon's RFRI from its record and colours the polygons by it.\n"
                          VESTREL_RFRI_SELECT_HELP "\n"
                          "The colour schema dialog opens with the range found (classes of 5); on OK each polygon\n"
                          "takes its class colour and gets its RFRI as a text at its centre; \"Draw Legend?\" (Yes/No).\n"
                          "Says how many defects were processed."},
    {"torv_torvabout", "Shows the About box \"About Vestrel System\": the system's name, its maker (a link\n"
                       "to the maker's web site) and two contacts (links that open a new mail message).\n"
                       "The box has no buttons; Esc or its close box closes it.\n"
                       "Nothing in the drawing changes."},
    {"TORVMenu", "Puts the \"Vestrel\" menu on the menu bar, or takes it off when it is there.\n"
                 "The menu holds every command of the system, grouped: grids, stress, RFRI, Ferrok,\n"
                 "stability index, grid utilities, polyline utilities and About.\n"
                 "MENU at \"Command:\" shows the menus and runs an item of one."},
};

}  // namespace

// Returns an empty view when no entry matches, which helpOn takes to mean there is no long help,
// leaving just the one-line summary.
std::string_view commandHelp(std::string_view name) {
  // Linear scan over the table, ignoring case; the first matching entry wins.
  for (const HelpEntry& h : kHelp)
    if (base::iequals(h.name, name)) return h.text;
  return {};
}

}  // namespace shell
