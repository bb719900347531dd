// The grid utility's value operations: a constant applied to every node, a
// second grid applied cell by cell, and values read over from another grid.
// Nodes holding no data (<= -1e20) pass through every operation unchanged.
#pragma once

#include <string_view>

#include "grid/my_grid.h"

namespace utility {

enum class Operation { Add, Subtract, Multiply, Divide, Square, SquareRoot, Unsupported };

// "Add", "Subtract", "Multiply", "Divide", "Square", "Square Root" in any
// case; anything else is Unsupported.
Operation ParseOperation(std::string_view text);

// Every node (the extra row and column included) becomes v + c, v - c, v * c,
// v / c, v * v or sqrt(v). REQUIRES: c not 0 for Divide, the data not
// negative for SquareRoot (the dialog refuses those first).
void ApplyValue(grid::myGrid& g, Operation op, double c);

// For every node (i, j) of `g`: the cell of `other` holding the centre of
// cell (i, j); nodes whose centre lies outside `other` stay. With w that
// cell's value: v + w, v - w, v * w, or v / w when |w| > 1e-10 (else v
// stays). Where w holds no data the node gets no data.
void ApplyGrid(grid::myGrid& g, const grid::myGrid& other, Operation op);

// Every node takes the value of the cell of `other` holding the centre of
// cell (i, j); centres beyond `other` take its nearest edge cell.
void ReadFrom(grid::myGrid& g, const grid::myGrid& other);

}  // namespace utility
