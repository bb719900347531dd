/*
 * Packs the prompt, keywords and optional cursor grid into a drag request for the current I/O
 * channel and returns the channel's answer as it stands.
 */
#include "host/cursor_drag.h"

#include <string>

#include "io/channel.h"

namespace host {

Input DragWithCursor(std::string_view prompt, std::string_view keywords,
                     std::shared_ptr<const io::CursorGrid> cursor) {
  io::PromptRequest r;
  r.kind = io::PromptKind::Drag;
  r.text = std::string(prompt);
  r.keywords = std::string(keywords);
  r.cursorGrid = std::move(cursor);
  return io::current().prompt(r);
}

}  // namespace host
