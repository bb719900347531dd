// The polyline utilities: six commands at the host's command line that
// check and mend the line work of a mine drawing before it is gridded.
#pragma once

namespace cleanup {

// Finds open polylines among the selected objects and, when asked, closes them.
void torv_checkClosedPolylines();
// Finds closed curves that share area with another.
void torv_checkOverlaps();
// Finds closed curves that repeat another; moves or deletes the repeats when asked.
void torv_checkDuplicates();
// Turns 2-D polylines and lines into lightweight polylines and joins those
// whose ends meet.
void torv_joinPolylines();
// Builds one polyline from objects picked one after another.
void torv_createPolylineFromObjects();
// Finds contour lines that cross one at another elevation, or those at a
// given elevation.
void torv_checkContours();

}  // namespace cleanup
