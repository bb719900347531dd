// Dragging with a cursor-tracking display (the host's acedDragGen with a
// cursor callback): the person answers with a point, a keyword or Enter
// while the front-end shows the grid cell under the cursor.
#pragma once

#include <memory>
#include <string_view>

#include "host/prompts.h"
#include "io/cursor_grid.h"

namespace host {

// What the front-end shows of the grid under the cursor.
using io::CursorGrid;

// Asks `prompt` with `keywords` ("WINDOW,W ALL,A"); the front-end tracks the
// cursor over `cursor` (may be null: no tracking). Answers a point (Ok),
// Enter (None), a keyword (Keyword, its full name) or a cancel.
Input DragWithCursor(std::string_view prompt, std::string_view keywords,
                     std::shared_ptr<const CursorGrid> cursor);

}  // namespace host
