// QStr sharing and copy-on-write, and the allocation functions.
#include "config/qalloc.h"
#include "config/qstr.h"

#include <gtest/gtest.h>

namespace {

TEST(QStr, CopiesShareUntilWritten)
{
    QStr a("gear");
    QStr b(a);
    // EXPECT_EQ compares the two addresses, so equal text in separate buffers would fail here;
    // EXPECT_STREQ below compares the characters.
    EXPECT_EQ(a.CStr(), b.CStr()) << "one record";
    *b.WritableAt(0) = 'b';
    EXPECT_STREQ(a.CStr(), "gear");
    EXPECT_STREQ(b.CStr(), "bear");
    QStr c;
    c = b;
    *c.WritableAt(3) = 'n';
    EXPECT_STREQ(b.CStr(), "bear");
    EXPECT_STREQ(c.CStr(), "bean");
}

TEST(QStr, IndexOutsideGivesTheTerminator)
{
    QStr s("abc");
    EXPECT_STREQ(s.At(1), "bc");
    EXPECT_STREQ(s.At(3), "");
    EXPECT_STREQ(s.At(99), "");
    EXPECT_STREQ(s.At(-1), "");
    // An index before the text must still give a readable character, not a null pointer.
    EXPECT_EQ(*s.WritableAt(-5), '\0');
    QStr empty;
    EXPECT_TRUE(empty.IsEmpty());
    EXPECT_STREQ(empty.At(0), "");
}

TEST(QStr, AssignSelfAndOwnBuffer)
{
    QStr s("wheel0.lock");
    QStr& same = s;
    s = same;
    EXPECT_STREQ(s.CStr(), "wheel0.lock");
    // "wheel0." is seven characters, so the argument starts at "lock" inside the buffer being
    // replaced. Assign must take that text over before it lets the buffer go.
    s.Assign(s.At(7)); // a pointer into its own buffer
    EXPECT_STREQ(s.CStr(), "lock");
    QStr shared(s);
    // The source now lies in a record that s holds too, so shared has to move to its own and leave
    // "lock" with s.
    shared.Assign(shared.At(2));
    EXPECT_STREQ(shared.CStr(), "ck");
    EXPECT_STREQ(s.CStr(), "lock");
    EXPECT_TRUE(s.Equals("lock"));
    EXPECT_FALSE(s.Equals("lock "));
    EXPECT_FALSE(s.Equals(nullptr));
    s.Assign(static_cast<const char*>(nullptr));
    EXPECT_TRUE(s.IsEmpty());
}

TEST(QStr, AllocGivesAPrivateZeroedBuffer)
{
    QStr a("text");
    QStr b(a);
    b.Alloc(8);
    EXPECT_STREQ(a.CStr(), "text");
    EXPECT_TRUE(b.IsEmpty());
}

TEST(QAlloc, Functions)
{
    char* d = QStrDup("susp_front");
    ASSERT_NE(d, nullptr);
    EXPECT_STREQ(d, "susp_front");
    QFree(d);
    unsigned char* z = static_cast<unsigned char*>(QAllocZeroed(64));
    ASSERT_NE(z, nullptr);
    for (int i = 0; i < 64; ++i)
        EXPECT_EQ(z[i], 0);
    QFree(z);
    EXPECT_EQ(QAlloc(-1), nullptr);
    EXPECT_EQ(QAllocZeroed(-1), nullptr);
    // No particular result is expected of a zero-byte request; QFree must accept whatever comes
    // back.
    QFree(QAlloc(0));
    QFree(nullptr);
}

} // namespace
