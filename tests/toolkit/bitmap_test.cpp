// Bitmap handles: kinds, ownership, aliasing, loading and saving,
// sub-bitmaps and screen protection. Use-after-free and leaks show under
// the address sanitizer.
#include "toolkit/core/bitmap.h"

#include <allegro.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <sys/stat.h>

using VNX::Bitmap;
using VNX::Error;

namespace {

// Gives each test its own scratch directory and a colour depth of 32, at which a colour made by
// makecol with full 8-bit channels comes back unchanged from getpixel.
class BitmapTest : public testing::Test
{
protected:
    std::string dir;

    void SetUp() override
    {
        set_color_depth(32);
        // mkdtemp writes the chosen name over the X's, so the template has to be a writable array.
        // The path is kept only after the assertion, which leaves SetUp on failure.
        char tmpl[] = "/tmp/bitmap_test.XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
    }

    void TearDown() override
    {
        std::string cmd = "rm -rf '" + dir + "'";
        EXPECT_EQ(std::system(cmd.c_str()), 0);
    }

    // An owned w x h bitmap filled with one colour.
    static void Fill(Bitmap& b, int w, int h, int color)
    {
        b.Create(w, h, VNX::BITMAP_MEMORY);
        // ASSERT_NE works only in a function returning void, and a failure leaves Fill alone, not
        // the test that called it.
        ASSERT_NE(b.bmp, nullptr);
        clear_to_color(b, color);
    }
};

} // namespace

TEST_F(BitmapTest, ConstructionRecordsKindOwnershipAndThickness)
{
    struct Case
    {
        const char* what;
        // The size limit concerns bytes: 40000 x 40000 pixels at 4 bytes each come to 6400000000,
        // far above the largest 32-bit int, 2147483647.
        int w, h, type;
        bool made;
    } cases[] = {
        {"memory", 4, 3, VNX::BITMAP_MEMORY, true},
        // System and video kinds get memory bitmaps here.
        {"system", 4, 3, VNX::BITMAP_SYSTEM, true},
        {"video", 4, 3, VNX::BITMAP_VIDEO, true},
        {"undefined kind", 4, 3, VNX::BITMAP_UNDEFINED, false},
        {"unknown kind", 4, 3, 7, false},
        {"no width", 0, 3, VNX::BITMAP_MEMORY, false},
        {"negative height", 4, -1, VNX::BITMAP_MEMORY, false},
        // Allegro sizes pixel memory in int arithmetic: refused, not overflowed.
        {"too large", 40000, 40000, VNX::BITMAP_MEMORY, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bitmap b(c.w, c.h, c.type);
        // The kind asked for is recorded even when no bitmap results: kind 7 leaves type 7 beside
        // a null pointer.
        EXPECT_EQ(b.type, c.type);
        EXPECT_EQ(b.bmp != nullptr, c.made);
        EXPECT_EQ(b.owned, c.made);
        EXPECT_EQ(b.GetThick(), VNX::Point(-1, -1));
        if (c.made) {
            EXPECT_EQ(b.bmp->w, c.w);
            EXPECT_EQ(b.bmp->h, c.h);
            // Allegro's own id bits still say plain memory, so the handle's type is a label kept
            // apart from what the pixels really are.
            EXPECT_FALSE(is_video_bitmap(b) || is_system_bitmap(b));
        }
    }
    Bitmap sized(VNX::Size(5, 2), VNX::BITMAP_VIDEO);
    ASSERT_NE(sized.bmp, nullptr);
    EXPECT_EQ(sized.bmp->w, 5);
    EXPECT_EQ(sized.type, VNX::BITMAP_VIDEO);

    // A default handle is labelled memory although it holds nothing. Wrapping a null pointer gives
    // the undefined kind instead.
    Bitmap empty;
    EXPECT_EQ(static_cast<BITMAP*>(empty), nullptr);
    EXPECT_EQ(empty.type, VNX::BITMAP_MEMORY);
    EXPECT_FALSE(empty.owned);
    EXPECT_EQ(Bitmap::null.bmp, nullptr);
    EXPECT_FALSE(Bitmap::null.owned);

    Bitmap deep;
    // The depth comes first, then width and height. Since the current depth is 32, reading back 8
    // proves that the argument decides.
    deep.CreateEx(8, 3, 3);
    ASSERT_NE(deep.bmp, nullptr);
    EXPECT_EQ(bitmap_color_depth(deep), 8);
    EXPECT_TRUE(deep.owned);
}

TEST_F(BitmapTest, WrappingTakesTheKindFromTheIdWord)
{
    BITMAP* raw = create_bitmap(2, 2);
    const unsigned long id = raw->id;
    struct Case
    {
        unsigned long flags;
        int kind;
    } cases[] = {
        {0, VNX::BITMAP_MEMORY},
        {BMP_ID_SYSTEM, VNX::BITMAP_SYSTEM},
        {BMP_ID_VIDEO, VNX::BITMAP_VIDEO},
        {BMP_ID_VIDEO | BMP_ID_SYSTEM, VNX::BITMAP_VIDEO},
    };
    for (const Case& c : cases) {
        // Setting the flag bits on a memory bitmap imitates system and video bitmaps without a
        // graphics driver. With both bits set, video wins.
        raw->id = id | c.flags;
        Bitmap wrapped(raw);
        EXPECT_EQ(wrapped.type, c.kind) << c.flags;
        EXPECT_FALSE(wrapped.owned);
        Bitmap assigned;
        assigned = raw;
        EXPECT_EQ(assigned.type, c.kind);
        // The real id must be back before destroy_bitmap, because Allegro chooses how to free a
        // bitmap by these bits.
        raw->id = id;
    }
    EXPECT_EQ(Bitmap(static_cast<BITMAP*>(nullptr)).type, VNX::BITMAP_UNDEFINED);
    destroy_bitmap(raw);
}

TEST_F(BitmapTest, AliasesNeverDestroyTheirBitmap)
{
    Bitmap owner;
    Fill(owner, 3, 3, makecol(9, 9, 9));
    owner.SetThick(VNX::Point(4, 5));
    // The bitmap is really plain memory, so a copy that reports the system kind must have taken it
    // from the handle, not from the id word.
    owner.type = VNX::BITMAP_SYSTEM;
    {
        Bitmap copy(owner);
        EXPECT_EQ(copy.bmp, owner.bmp);
        EXPECT_FALSE(copy.owned);
        EXPECT_EQ(copy.type, VNX::BITMAP_SYSTEM);
        EXPECT_EQ(copy.GetThick(), VNX::Point(4, 5));
        // On an alias Destroy does nothing at all and even the pointer stays, whereas the owner's
        // Destroy below sets its pointer to null.
        copy.Destroy();
        EXPECT_EQ(copy.bmp, owner.bmp);
    }
    Bitmap alias;
    alias = owner;
    alias.Destroy();
    EXPECT_EQ(alias.bmp, owner.bmp);
    EXPECT_FALSE(alias.owned);
    EXPECT_EQ(alias.GetThick(), VNX::Point(4, 5));
    // By now one alias has been destroyed explicitly and by its destructor, so this read fails
    // under the address sanitizer if either freed the pixels.
    EXPECT_EQ(getpixel(owner, 1, 1), makecol(9, 9, 9));
    owner.Destroy();
    EXPECT_EQ(owner.bmp, nullptr);
    EXPECT_FALSE(owner.owned);
}

// Assigning from a handle that holds the same bitmap once released it first
// and then used it. Nothing is released then, and the owner stays the owner
// (or the bitmap would leak).
TEST_F(BitmapTest, TakingTheBitmapAlreadyHeldReleasesNothing)
{
    Bitmap a;
    Fill(a, 4, 4, makecol(1, 2, 3));
    BITMAP* held = a.bmp;
    Bitmap& self = a;

    a = self;
    // The temporary is a non-owning alias of the same bitmap. Taking over its owned flag along
    // with its pointer would leave nobody to free the bitmap.
    a = Bitmap(a);
    a = held;
    // The second argument chooses between sharing the bitmap (false) and copying it (true).
    a.Set(held, false);
    a.Set(Bitmap(a), false);
    EXPECT_EQ(a.bmp, held);
    EXPECT_TRUE(a.owned);
    EXPECT_EQ(getpixel(a, 3, 3), makecol(1, 2, 3));

    // Copying its own bitmap: the copy is made before the original goes.
    a.SetThickX(7);
    a.Set(a, true);
    ASSERT_NE(a.bmp, nullptr);
    EXPECT_TRUE(a.owned);
    EXPECT_EQ(getpixel(a, 3, 3), makecol(1, 2, 3));
    EXPECT_EQ(a.GetThickX(), 7);
    // The source is the handle's own raw pointer this time, and the third argument sets the kind
    // recorded for the copy.
    a.Set(a.bmp, true, VNX::BITMAP_VIDEO);
    EXPECT_TRUE(a.owned);
    EXPECT_EQ(a.type, VNX::BITMAP_VIDEO);
    EXPECT_EQ(getpixel(a, 0, 0), makecol(1, 2, 3));
}

TEST_F(BitmapTest, SharingAnotherBitmapReleasesTheOldOne)
{
    Bitmap a, b;
    Fill(a, 2, 2, makecol(1, 1, 1));
    Fill(b, 2, 2, makecol(2, 2, 2));
    // The bitmap a held is released here and a becomes an alias. Locals are destroyed in reverse
    // order, so b frees the shared bitmap while a still points to it, and a's destructor must not
    // touch it.
    a = b;
    EXPECT_EQ(a.bmp, b.bmp);
    EXPECT_FALSE(a.owned);
    EXPECT_TRUE(b.owned);

    Bitmap c;
    Fill(c, 2, 2, makecol(3, 3, 3));
    c.SetThick(VNX::Point(1, 1));
    c.Set(b, true);
    EXPECT_NE(c.bmp, b.bmp);
    EXPECT_TRUE(c.owned);
    EXPECT_EQ(getpixel(c, 0, 0), makecol(2, 2, 2));
    // Set leaves the thickness of the receiving handle alone, while assignment from another handle
    // takes over the source's, as the alias test shows.
    EXPECT_EQ(c.GetThick(), VNX::Point(1, 1));
    c.Set(static_cast<BITMAP*>(nullptr));
    EXPECT_EQ(c.bmp, nullptr);
    EXPECT_EQ(c.type, VNX::BITMAP_UNDEFINED);
    EXPECT_FALSE(c.owned);

    // An empty source is shared, never copied.
    Bitmap d;
    Fill(d, 2, 2, 0);
    d.Set(Bitmap(), true);
    EXPECT_EQ(d.bmp, nullptr);
    EXPECT_FALSE(d.owned);
}

TEST_F(BitmapTest, LoadKeepsTheOldImageWhenItFails)
{
    std::string good = dir + "/good.bmp";
    Bitmap saved;
    Fill(saved, 3, 2, makecol(10, 20, 30));
    // A single odd pixel in the last column and row, with three different channels, exposes a
    // flipped image or swapped colours after loading.
    putpixel(saved, 2, 1, makecol(200, 100, 50));
    ASSERT_TRUE(saved.Save(good.c_str()));

    std::string garbage = dir + "/garbage.bmp";
    // The temporary stream closes at the end of the statement, so the text is on disk before Load
    // reads it.
    std::ofstream(garbage) << "not an image";
    // A directory with an image's name exists but cannot be an image. Load has to report it as not
    // found, not as a decoding error.
    mkdir((dir + "/folder.bmp").c_str(), 0700);

    Bitmap b;
    b.SetThick(VNX::Point(2, 1));
    EXPECT_TRUE(b.Load(good.c_str(), VNX::BITMAP_MEMORY) == Error::ERR_NONE);
    BITMAP* loaded = b.bmp;
    ASSERT_NE(loaded, nullptr);
    EXPECT_TRUE(b.owned);
    EXPECT_EQ(b.type, VNX::BITMAP_MEMORY);
    EXPECT_EQ(getpixel(b, 2, 1), makecol(200, 100, 50));
    EXPECT_EQ(getpixel(b, 0, 0), makecol(10, 20, 30));
    EXPECT_EQ(b.GetThick(), VNX::Point(2, 1));

    struct Case
    {
        std::string file;
        Error::Type result;
    } failures[] = {
        {dir + "/missing.bmp", Error::ERR_FILE_NOT_FOUND},
        {dir + "/folder.bmp", Error::ERR_FILE_NOT_FOUND},
        {garbage, Error::ERR_LOAD},
    };
    for (const Case& c : failures) {
        SCOPED_TRACE(c.file);
        // The video kind is requested while the handle holds the memory kind, so an unchanged type
        // shows that a failed load writes no field.
        EXPECT_TRUE(b.Load(c.file.c_str(), VNX::BITMAP_VIDEO) == c.result);
        EXPECT_EQ(b.bmp, loaded);
        EXPECT_TRUE(b.owned);
        EXPECT_EQ(b.type, VNX::BITMAP_MEMORY);
    }
    EXPECT_TRUE(b.Load(nullptr, VNX::BITMAP_MEMORY) == Error::ERR_FILE_NOT_FOUND);

    // A successful load does replace the old image, so the pointer in loaded must not be used from
    // here on.
    EXPECT_TRUE(b.Load(good.c_str(), VNX::BITMAP_VIDEO) == Error::ERR_NONE);
    EXPECT_EQ(b.type, VNX::BITMAP_VIDEO);
    EXPECT_EQ(getpixel(b, 2, 1), makecol(200, 100, 50));

    Bitmap fromFile(good.c_str(), VNX::BITMAP_SYSTEM);
    EXPECT_TRUE(fromFile.owned);
    EXPECT_EQ(fromFile.type, VNX::BITMAP_SYSTEM);
    // A constructor has no error to return, so the null pointer is how a caller learns that
    // loading failed.
    Bitmap notThere((dir + "/missing.bmp").c_str(), VNX::BITMAP_MEMORY);
    EXPECT_EQ(notThere.bmp, nullptr);
}

TEST_F(BitmapTest, SaveOnAnEmptyHandleOrUnwritablePathFails)
{
    Bitmap empty;
    EXPECT_FALSE(empty.Save((dir + "/empty.bmp").c_str()));
    // A refused save must not leave an empty file behind either.
    EXPECT_FALSE(std::ifstream(dir + "/empty.bmp").good());
    Bitmap b(2, 2, VNX::BITMAP_MEMORY);
    EXPECT_FALSE(b.Save((dir + "/no/such/folder.bmp").c_str()));
    EXPECT_FALSE(b.Save(nullptr));
    EXPECT_TRUE(b.Save((dir + "/ok.tga").c_str()));
}

// Allegro accepts a sub-bitmap with a negative origin and then draws
// outside its parent; such a request gives an empty handle.
TEST_F(BitmapTest, SubBitmapsShareTheParentsPixelsWithinIt)
{
    Bitmap parent;
    Fill(parent, 10, 8, makecol(0, 0, 0));
    // Changing only the handle's type shows that a sub-bitmap takes its kind from the parent
    // handle.
    parent.type = VNX::BITMAP_VIDEO;
    {
        Bitmap sub;
        sub.CreateSubBitmap(parent, 2, 3, 4, 4);
        ASSERT_NE(sub.bmp, nullptr);
        EXPECT_TRUE(sub.owned);
        EXPECT_EQ(sub.type, VNX::BITMAP_VIDEO);
        // Pixel (0, 0) of the sub-bitmap is (2, 3) of the parent, since the two share memory.
        putpixel(sub, 0, 0, makecol(5, 5, 5));
        EXPECT_EQ(getpixel(parent, 2, 3), makecol(5, 5, 5));
    }
    // The sub-bitmap is gone by now. It owned only its header, so the parent's pixels must survive
    // it.
    EXPECT_EQ(getpixel(parent, 2, 3), makecol(5, 5, 5));

    struct Case
    {
        const char* what;
        // The parent is 10 x 8, so valid origins run to x = 9 and y = 7, and 10 and 8 are the
        // first refused. Width and height must be at least 1.
        int x, y, w, h;
    } refused[] = {
        {"negative x", -1, 0, 4, 4},        {"negative y", 0, -3, 4, 4},
        {"x past the parent", 10, 0, 1, 1}, {"y past the parent", 0, 8, 1, 1},
        {"no width", 1, 1, 0, 2},           {"negative height", 1, 1, 2, -2},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.what);
        Bitmap sub;
        sub.CreateSubBitmap(parent, c.x, c.y, c.w, c.h);
        EXPECT_EQ(sub.bmp, nullptr);
        EXPECT_FALSE(sub.owned);
    }
    Bitmap none, sub;
    sub.CreateSubBitmap(none, 0, 0, 1, 1);
    EXPECT_EQ(sub.bmp, nullptr);
}

namespace {

// Stands in for Allegro's screen (there is none headless) and puts the real
// value back whatever the test does.
class FakeScreen
{
public:
    // The initialiser list saves the old pointer before the body replaces it.
    explicit FakeScreen(BITMAP* b) : saved(screen) { screen = b; }
    ~FakeScreen() { screen = saved; }

private:
    BITMAP* saved;
};

} // namespace

TEST_F(BitmapTest, TheScreenAndItsVideoPiecesAreNeverDestroyed)
{
    BITMAP* fake = create_bitmap(16, 16);
    BITMAP* piece = create_bitmap(4, 4);
    {
        // Declared before the handles, the guard is destroyed after them, so their destructors
        // still see fake as the screen.
        FakeScreen guard(fake);
        Bitmap screenHandle(fake);
        Bitmap sub;
        sub.CreateSubBitmap(screenHandle, 1, 1, 4, 4);
        ASSERT_NE(sub.bmp, nullptr);
        // Making the sub-bitmap gave fake an id number. It must not be zero, because the piece
        // below is recognised by carrying the same number.
        ASSERT_NE(fake->id & BMP_ID_MASK, 0u);

        // The screen itself, even when a handle counts it as owned.
        Bitmap owner(fake);
        owner.owned = true;
        owner.Destroy();
        EXPECT_EQ(owner.bmp, fake);
        EXPECT_TRUE(owner.owned);
        // Assignment also lets go of the screen without freeing it: fake is still read below and
        // is destroyed once, at the end.
        owner = Bitmap();
        EXPECT_EQ(owner.bmp, nullptr);

        // A video bitmap carved out of the screen carries its id number.
        piece->id = (fake->id & BMP_ID_MASK) | BMP_ID_VIDEO;
        Bitmap pieceOwner(piece);
        pieceOwner.owned = true;
        pieceOwner.Destroy();
        EXPECT_EQ(pieceOwner.bmp, piece);

        // A sub-bitmap only frees its header: one made of a screen canvas
        // must be released, or every one would leak.
        sub.Destroy();
        EXPECT_EQ(sub.bmp, nullptr);
        // Hands the piece back to the test, which frees it itself below.
        pieceOwner.owned = false;
    }
    // Clears the made-up video bits so that destroy_bitmap frees the piece as the memory bitmap it
    // is.
    piece->id = 0;
    destroy_bitmap(piece);
    destroy_bitmap(fake);
}
