/*
 * Makes a single-line text whose insertion point and alignment point are both the given point,
 * sets its colour and layer, and appends it to model space, answering the new id.
 */
#include "host/aligned_text.h"

#include "cad/entity.h"
#include "host/entities.h"

namespace host {

ObjectId CreateAlignedText(geom::Point3d alignment, double height, std::string text, int horizontal, int vertical,
                           int colour, std::string_view layer) {
  cad::TextData t;
  t.position = alignment;
  t.alignment = alignment;
  t.height = height;
  t.text = std::move(text);
  t.horizontal = horizontal;
  t.vertical = vertical;
  Entity e{std::move(t)};
  e.colour = colour;
  e.layer = std::string(layer);
  return AppendToModelSpace(std::move(e));
}

}  // namespace host
