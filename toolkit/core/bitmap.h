// Bitmap: the toolkit's handle on an Allegro bitmap, with its memory kind,
// an ownership flag and a tiling thickness, and the drawing the skin is
// built on: 3-slice and 9-slice tiled copies and the bevel, arrow, cross,
// tick and dotted-rectangle primitives.
//
// A handle is empty, an owner or an alias. Creating, loading and copying
// with copy true make an owner; wrapping, sharing and copy construction make
// an alias, which never destroys anything and is valid only while the owner
// still holds the bitmap. Allegro's screen, and any video bitmap carved out
// of it (same id number), is never destroyed; sub-bitmaps are.
//
// Kinds: on X11 a video bitmap is a piece of the visible screen and a system
// bitmap is a memory bitmap, so the system and video kinds are recorded but
// always get a memory bitmap.
#ifndef VORNIX_CORE_BITMAP_H
#define VORNIX_CORE_BITMAP_H

#include "toolkit/core/error.h"
#include "toolkit/core/geometry.h"

struct BITMAP;

namespace VNX {

enum BitmapType {
    BITMAP_MEMORY = 0,
    BITMAP_SYSTEM = 1,
    BITMAP_VIDEO = 2,
    // An empty handle; as the kind asked of Set: the kind of the source.
    BITMAP_UNDEFINED = 3
};

// Largest bitmap Create makes, in bytes at 32 bits: Allegro sizes its pixel
// memory in int arithmetic.
const long long MAX_BITMAP_BYTES = 0x7fffffffLL;

class Bitmap
{
public:
    BITMAP* bmp;
    int type;
    bool owned;
    // Width (x) and height (y) of the middle piece the tiled copies repeat;
    // -1 means a third of the frame.
    Point thick;

    // An empty handle for the whole run (the skin's answer to an index out
    // of range).
    static Bitmap null;

    Bitmap();
    Bitmap(int w, int h, int type = BITMAP_MEMORY);
    Bitmap(const Size& size, int type = BITMAP_MEMORY);
    // Load with the result dropped: empty on failure.
    Bitmap(const char* file, int type = BITMAP_MEMORY);
    Bitmap(BITMAP* bmp);
    Bitmap(const Bitmap& other);
    virtual ~Bitmap();

    // Release, then wrap or copy source; the thickness is kept. With copy
    // false the handle aliases source; with copy true it owns a copy of
    // kind type (BITMAP_UNDEFINED: the source's kind).
    virtual void Set(BITMAP* source, bool copy = false, int type = BITMAP_UNDEFINED);
    virtual void Set(const Bitmap& source, bool copy = false, int type = BITMAP_UNDEFINED);

    virtual int GetThickX() const { return thick.x; }
    virtual int GetThickY() const { return thick.y; }
    virtual Point& GetThick() { return thick; }
    virtual void SetThickX(int x) { thick.x = x; }
    virtual void SetThickY(int y) { thick.y = y; }
    virtual void SetThick(const Point& t) { thick = t; }

    // ERR_FILE_NOT_FOUND or ERR_LOAD leave the handle as it was; on success
    // it owns the loaded image (the thickness is kept).
    virtual Error Load(const char* file, int type = BITMAP_MEMORY);
    // The file's extension chooses the format; false for an empty handle or
    // a failed write.
    virtual bool Save(const char* file);

    operator BITMAP*() const { return bmp; }
    // Release, then alias. Assigning a handle or bitmap this one already
    // holds releases nothing and keeps the ownership.
    Bitmap& operator=(const Bitmap& other);
    Bitmap& operator=(BITMAP* bmp);

    // Records type and creates a w x h bitmap for kinds 0-2 (nothing for
    // another kind, a size below 1 or above MAX_BITMAP_BYTES). It does not
    // release what the handle held: call Destroy first or use a fresh handle.
    void Create(int w, int h, int type = BITMAP_MEMORY);
    // A memory bitmap of the given colour depth (the 32-bit cursor shadows).
    // Like Create, it does not release what the handle held.
    void CreateEx(int depth, int w, int h);
    // A sub-bitmap of parent, owned, of the parent's kind; no release
    // before. An origin outside the parent, a size below 1 or an empty
    // parent leave this handle empty.
    void CreateSubBitmap(Bitmap& parent, int x, int y, int w, int h);
    void Destroy();

    // Looks once at every pixel for the mask colour; the masked copies of a
    // bitmap that holds none are then plain copies (the same pixels, a
    // fraction of the work). Call it when the pixels are final: the skin
    // does when it loads or makes a bitmap. Any other bitmap taken by the
    // handle, or a change of its pixels afterwards, needs a new call; until
    // then masked copies stay masked.
    void CheckMask();
    bool MaskFree() const { return bmp && maskFreeBitmap == bmp; }

    // 9-slice copy of frame (frameX, frameY) of a grid of countX x countY
    // frames onto (x, y, w, h) of dest: corners once, edges along one axis,
    // the middle along both, never stretched. A count below 1 draws nothing.
    // Masked copies skip the mask colour and need source and destination of
    // one colour depth (they draw nothing otherwise).
    void TiledBlit(Bitmap& dest, int frameX, int frameY, int x, int y, int w, int h, int countX,
                   int countY, bool masked);
    void MaskedTiledBlit(Bitmap& dest, int frameX, int frameY, int x, int y, int w, int h,
                         int countX, int countY);
    // 3-slice copy along x of frame `frame` of `count` frames stacked
    // vertically.
    void HorizontalTile(Bitmap& dest, int frame, int x, int y, int w, int count, bool masked);
    // 3-slice copy along y of frame `frame` of `count` frames side by side.
    void VerticalTile(Bitmap& dest, int frame, int x, int y, int h, int count, bool masked);
    void MaskedHorizontalTile(Bitmap& dest, int frame, int x, int y, int w, int count);
    void MaskedVerticalTile(Bitmap& dest, int frame, int x, int y, int h, int count);

    // One band: the near edge from (sx, sy), middle pieces repeated from
    // after it up to total - edge (the last cut short), then the far edge at
    // total - edge, drawn last (over the near one when total < 2 edges).
    void TileH(Bitmap& dest, int sx, int sy, int dx, int dy, int edge, int height, int middle,
               int total);
    void MaskedTileH(Bitmap& dest, int sx, int sy, int dx, int dy, int edge, int height, int middle,
                     int total);
    void TileV(Bitmap& dest, int sx, int sy, int dx, int dy, int width, int edge, int middle,
               int total);
    void MaskedTileV(Bitmap& dest, int sx, int sy, int dx, int dy, int width, int edge, int middle,
                     int total);

    // Primitives drawn into this bitmap, clipped to its clip rectangle;
    // colours are packed values of the current depth.
    void DrawDottedRect(int x1, int y1, int x2, int y2, int color);
    // Raised with (light, dark), sunken with (dark, light); fill -1: no fill.
    void Draw3DFrame(int x1, int y1, int x2, int y2, int fill, int light, int dark);
    // Leaves the clip rectangle at the whole bitmap.
    void Draw3DCircle(int x, int y, int r, int fill, int light, int dark);
    void DrawCross(int x, int y, int size, int color);
    void DrawTick(int x, int y, int color);
    // dir 0 left, 1 right (4 x 7 pixels), 2 up, 3 down (7 x 4); others: nothing.
    void DrawArrow(int x, int y, int color, int dir);

private:
    // The bitmap CheckMask found without mask pixels; null when unchecked.
    BITMAP* maskFreeBitmap = nullptr;

    bool Protected() const;
    void Release();
    // Takes b (owned or not) in place of what the handle held; when b is the
    // bitmap already held nothing is released and the ownership stays.
    void Adopt(BITMAP* b, bool own);
    void Band(Bitmap& dest, bool horizontal, bool masked, int sx, int sy, int dx, int dy, int edge,
              int across, int middle, int total);
};

} // namespace VNX

#endif
