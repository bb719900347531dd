#include "shell/command_help.h"

#include "base/text.h"

namespace shell {

namespace {

struct HelpEntry {
  std::string_view name;
  std::string_view text;
};

// How objects are selected, as ERASE and LIST ask.
#define VESTREL_SELECT_HELP \
    "  Select objects: pick them (a point, or #HANDLE), or a keyword: ALL, Window, Crossing,\n" \
    "    WPolygon, CPolygon, Fence, Last, Previous; Remove and Add switch between taking\n" \
    "    objects out of the set and putting them in. Enter ends the selection."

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
    {"RENDER", "Writes a picture of a drawing: PNG for looking at, SVG for documents.\n"
               "At \"Command:\": the current view of the current drawing; a file dialog asks for\n"
               "the picture's name (its extension, .png or .svg, chooses the format).\n"
               "As `vestrel render DRAWING -o OUT`: the drawing file's extents, or a window of it."},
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
};

}  // namespace

std::string_view commandHelp(std::string_view name) {
  for (const HelpEntry& h : kHelp)
    if (base::iequals(h.name, name)) return h.text;
  return {};
}

}  // namespace shell
