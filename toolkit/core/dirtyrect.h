// Dirty-rectangle lists: the one splitting rule that keeps a list of screen
// rectangles free of overlaps. A new rectangle is cut into the bands that
// the first entry it overlaps does not cover, and each band is added again
// (so it is tested against the whole list from its first entry); only
// rectangles that overlap nothing are appended. The screen-update DRS
// method and the widgets' own dirty lists both use it; a widget adds its
// clipping and shortcuts by routing each band back through its own Redraw.
#ifndef VORNIX_CORE_DIRTYRECT_H
#define VORNIX_CORE_DIRTYRECT_H

#include "toolkit/core/geometry.h"

#include <functional>
#include <list>

namespace VNX {

// Appended at the back, searched from the front.
typedef std::list<Rect> RectList;

// The overlap test works on squares of this side around the corners of the
// new rectangle, so it is exact for rectangles within this many pixels of
// each other.
const int DIRTY_OVERLAP_REACH = 0x8000;

// Corner bits of the mask: which corners of r lie inside o, o's far edges
// included. The corners use r's far edges (x + w, y + h).
enum DirtyCorner {
    CORNER_TOP_LEFT = 1,
    CORNER_TOP_RIGHT = 2,
    CORNER_BOTTOM_LEFT = 4,
    CORNER_BOTTOM_RIGHT = 8
};

// A rectangle splits into at most this many bands.
const int MAX_DIRTY_BANDS = 4;

// True when o overlaps r: o's top-left corner lies strictly inside the
// reach-sided square ending at r's bottom-right corner, and o's bottom-right
// corner strictly inside the one starting at r's top-left corner. Rectangles
// that only touch along an edge do not overlap.
bool DirtyOverlap(const Rect& o, const Rect& r);

// The first entry of list that overlaps r, or NULL.
Rect* FindDirtyOverlap(RectList& list, const Rect& r);

int DirtyCornerMask(const Rect& r, const Rect& o);

// The parts of r that o does not cover, in the order they are to be added;
// returns how many were written to bands (0 when o covers r).
int SplitDirtyRect(const Rect& r, const Rect& o, Rect bands[MAX_DIRTY_BANDS]);

// Receives each band of a split; it adds the band to the list again.
typedef std::function<void(const Rect&)> AddBand;

// Adds r to list keeping it free of overlaps: appends r when it overlaps no
// entry, else passes each uncovered band to addBand. Returns true when r
// itself was appended. For a rectangle with positive width and height every
// band has a positive width and height too, and the splitting ends.
bool MergeDirtyRect(RectList& list, const Rect& r, const AddBand& addBand);
// The same with every band merged into list again.
bool MergeDirtyRect(RectList& list, const Rect& r);

} // namespace VNX

#endif
