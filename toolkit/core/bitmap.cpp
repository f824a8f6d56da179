// Bitmap: construction, ownership, screen protection, loading and saving.
// The tiled copies and the primitives are in bitmap_draw.cpp.
#include "toolkit/core/bitmap.h"

#include "config/qfilecheck.h"

#include <allegro.h>

#include <cstdint>

namespace VNX {

namespace {

const int MAX_BYTES_PER_PIXEL = 4;

int KindOf(BITMAP* b)
{
    if (!b)
        return BITMAP_UNDEFINED;
    if (b->id & BMP_ID_VIDEO)
        return BITMAP_VIDEO;
    if (b->id & BMP_ID_SYSTEM)
        return BITMAP_SYSTEM;
    return BITMAP_MEMORY;
}

bool SaneSize(int w, int h)
{
    return w > 0 && h > 0 &&
           static_cast<long long>(w) * h * MAX_BYTES_PER_PIXEL <= MAX_BITMAP_BYTES;
}

// Kinds 1 and 2 get memory bitmaps: create_video_bitmap hands out the
// visible screen on X11 and both crash without a graphics driver.
BITMAP* CreateOfKind(int kind, int w, int h)
{
    if (kind < BITMAP_MEMORY || kind > BITMAP_VIDEO || !SaneSize(w, h))
        return nullptr;
    return create_bitmap(w, h);
}

} // namespace

Bitmap Bitmap::null;

Bitmap::Bitmap() : bmp(nullptr), type(BITMAP_MEMORY), owned(false), thick(-1, -1) {}

Bitmap::Bitmap(int w, int h, int type)
    : bmp(nullptr), type(BITMAP_MEMORY), owned(false), thick(-1, -1)
{
    Create(w, h, type);
}

Bitmap::Bitmap(const Size& size, int type)
    : bmp(nullptr), type(BITMAP_MEMORY), owned(false), thick(-1, -1)
{
    Create(size.w, size.h, type);
}

Bitmap::Bitmap(const char* file, int type)
    : bmp(nullptr), type(BITMAP_MEMORY), owned(false), thick(-1, -1)
{
    // A constructor has no result: a failed load leaves bmp NULL.
    static_cast<void>(Load(file, type));
}

Bitmap::Bitmap(BITMAP* b) : bmp(b), type(KindOf(b)), owned(false), thick(-1, -1) {}

Bitmap::Bitmap(const Bitmap& other)
    : bmp(other.bmp), type(other.type), owned(false), thick(other.thick),
      maskFreeBitmap(other.maskFreeBitmap)
{
}

Bitmap::~Bitmap()
{
    Release();
}

// The screen, and video bitmaps carved out of it (they carry the screen's
// id number), are never destroyed. A sub-bitmap carries its parent's number
// too, but destroying one frees only its own header: it is released like
// any other, or every sub-bitmap made of a screen canvas would leak.
bool Bitmap::Protected() const
{
    if (!screen || !bmp)
        return false;
    if (bmp == screen)
        return true;
    unsigned long number = bmp->id & BMP_ID_MASK;
    return number != 0 && number == (screen->id & BMP_ID_MASK) && !(bmp->id & BMP_ID_SUB);
}

void Bitmap::Release()
{
    maskFreeBitmap = nullptr;
    if (bmp && owned && !Protected()) {
        destroy_bitmap(bmp);
        bmp = nullptr;
        owned = false;
    }
}

void Bitmap::Adopt(BITMAP* b, bool own)
{
    if (b && b == bmp) {
        owned = owned || own;
        return;
    }
    Release();
    bmp = b;
    owned = b && own;
    maskFreeBitmap = nullptr;
}

void Bitmap::Destroy()
{
    Release();
}

Bitmap& Bitmap::operator=(const Bitmap& other)
{
    if (this == &other)
        return *this;
    Adopt(other.bmp, false);
    type = other.type;
    thick = other.thick;
    maskFreeBitmap = other.maskFreeBitmap;
    return *this;
}

Bitmap& Bitmap::operator=(BITMAP* b)
{
    Adopt(b, false);
    type = KindOf(b);
    thick = Point(-1, -1);
    return *this;
}

// The copy is made before the old bitmap is let go: the source may be that
// very bitmap.
void Bitmap::Set(BITMAP* source, bool copy, int kind)
{
    if (!source) {
        Adopt(nullptr, false);
        type = BITMAP_UNDEFINED;
        return;
    }
    if (!copy) {
        Adopt(source, false);
        type = KindOf(source);
        return;
    }
    if (kind == BITMAP_UNDEFINED)
        kind = KindOf(source);
    BITMAP* made = CreateOfKind(kind, source->w, source->h);
    if (made)
        blit(source, made, 0, 0, 0, 0, source->w, source->h);
    Adopt(made, true);
    type = kind;
}

void Bitmap::Set(const Bitmap& source, bool copy, int kind)
{
    if (!copy || !source.bmp) {
        Adopt(source.bmp, false);
        type = source.type;
        return;
    }
    if (kind == BITMAP_UNDEFINED)
        kind = source.type;
    BITMAP* made = CreateOfKind(kind, source.bmp->w, source.bmp->h);
    if (made)
        blit(source.bmp, made, 0, 0, 0, 0, source.bmp->w, source.bmp->h);
    Adopt(made, true);
    type = kind;
}

void Bitmap::Create(int w, int h, int kind)
{
    maskFreeBitmap = nullptr;
    type = kind;
    bmp = CreateOfKind(kind, w, h);
    owned = bmp != nullptr;
}

void Bitmap::CreateEx(int depth, int w, int h)
{
    maskFreeBitmap = nullptr;
    type = BITMAP_MEMORY;
    bmp = SaneSize(w, h) ? create_bitmap_ex(depth, w, h) : nullptr;
    owned = bmp != nullptr;
}

// Allegro accepts a negative origin and then draws outside the parent.
void Bitmap::CreateSubBitmap(Bitmap& parent, int x, int y, int w, int h)
{
    BITMAP* p = parent.bmp;
    maskFreeBitmap = nullptr;
    type = parent.type;
    if (!p || x < 0 || y < 0 || x >= p->w || y >= p->h || w < 1 || h < 1) {
        bmp = nullptr;
        owned = false;
        return;
    }
    bmp = create_sub_bitmap(p, x, y, w, h);
    owned = bmp != nullptr;
}

Error Bitmap::Load(const char* file, int kind)
{
    if (!file || !QIsRegularFile(file))
        return Error::ERR_FILE_NOT_FOUND;
    BITMAP* loaded = load_bitmap(file, nullptr);
    if (!loaded)
        return Error::ERR_LOAD;
    Adopt(loaded, true);
    type = (kind == BITMAP_SYSTEM || kind == BITMAP_VIDEO) ? kind : BITMAP_MEMORY;
    return Error::ERR_NONE;
}

void Bitmap::CheckMask()
{
    maskFreeBitmap = nullptr;
    if (!bmp)
        return;
    const int mask = bitmap_mask_color(bmp);
    const int depth = bitmap_color_depth(bmp);
    const bool memory = is_memory_bitmap(bmp);
    for (int y = 0; y < bmp->h; ++y) {
        const unsigned char* line = bmp->line[y];
        for (int x = 0; x < bmp->w; ++x) {
            int c;
            if (!memory)
                c = getpixel(bmp, x, y);
            else if (depth == 8)
                c = line[x];
            else if (depth == 15 || depth == 16)
                c = reinterpret_cast<const uint16_t*>(line)[x];
            else if (depth == 32)
                c = static_cast<int>(reinterpret_cast<const uint32_t*>(line)[x]);
            else
                c = getpixel(bmp, x, y);
            if (c == mask)
                return;
        }
    }
    maskFreeBitmap = bmp;
}

bool Bitmap::Save(const char* file)
{
    if (!bmp || !file)
        return false;
    return save_bitmap(file, bmp, nullptr) == 0;
}

} // namespace VNX
