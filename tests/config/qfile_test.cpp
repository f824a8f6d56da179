// QFile in its three ways of reading (memory buffer, file, preloaded file),
// push-back, seeking, and the string, word and line readers.
#include "config/qfile.h"
#include "config/qobject.h"
#include "tests/support/scratchdir.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

namespace {

enum class Way { Memory, File, Preload };

// Runs each TEST_P below once per way of reading, so the three ways must agree on all that these
// tests check. Behaviour that differs between them, such as seeking from the end, is tested
// outside this fixture.
class QFileWays : public testing::TestWithParam<Way>
{
protected:
    // A QFile over data in the way under test.
    QFile* Open(const std::string& data)
    {
        // The caller owns the returned QFile and deletes it. In memory mode the constructor gets a
        // pointer into held, which is a member so that the bytes outlive this call.
        if (GetParam() == Way::Memory) {
            held = data;
            return new QFile("mem", &held[0], static_cast<int>(held.size()));
        }
        std::string path = dir.File("data");
        WriteFile(path, data);
        return new QFile(path.c_str(),
                         QFILE_READ | (GetParam() == Way::Preload ? QFILE_PRELOAD : 0));
    }
    ScratchDir dir;
    std::string held;
};

TEST_P(QFileWays, CharactersEndAndPushBack)
{
    QFile* f = Open("abc");
    ASSERT_TRUE(f->IsOpen());
    EXPECT_FALSE(f->Eof());
    EXPECT_EQ(f->GetChar(), 'a');
    EXPECT_EQ(f->GetChar(), 'b');
    EXPECT_EQ(f->GetChar(), 'c');
    EXPECT_TRUE(f->Eof()) << "the end is known before a read fails";
    f->UngetChar('c');
    EXPECT_FALSE(f->Eof());
    EXPECT_EQ(f->GetChar(), 'c');
    EXPECT_TRUE(f->Eof());
    // A read at the end gives 0, which a zero byte in the data would give as well, so callers need
    // Eof to tell them apart. Reaching the end is not a read error.
    EXPECT_EQ(f->GetChar(), 0);
    EXPECT_FALSE(f->ReadFailed());
    delete f;
}

TEST_P(QFileWays, ReadCountsThePushedBackCharacter)
{
    QFile* f = Open("xabcd");
    char buf[8] = {};
    // Puts the x back, so the Read below has to join one pushed-back character with four from the
    // source to reach 5.
    f->UngetChar(f->GetChar());
    EXPECT_EQ(f->Read(buf, 5), 5);
    EXPECT_EQ(std::string(buf, 5), "xabcd");
    f->UngetChar('d');
    EXPECT_EQ(f->Read(buf, 5), 1) << "only the pushed-back character is left";
    EXPECT_EQ(f->Read(buf, 0), 0);
    EXPECT_EQ(f->Read(buf, -3), 0);
    delete f;
}

TEST_P(QFileWays, SizeKeepsThePosition)
{
    QFile* f = Open("0123456789");
    f->GetChar();
    f->GetChar();
    // Asking for the size after two reads shows that any seeking done to find it is undone: the
    // next character is still '2', and the position after it is 3.
    EXPECT_EQ(f->Size(), 10);
    EXPECT_EQ(f->GetChar(), '2');
    EXPECT_EQ(f->Tell(), 3);
    delete f;
}

TEST_P(QFileWays, WordsQuotedAndCut)
{
    // Covers blanks, a tab and CR LF between words, a quoted word with a space in it, a word too
    // long for the buffer, and a quote in the middle of a word, which is kept as a plain
    // character.
    QFile* f = Open("  alpha\t\"two words\"\r\n averyveryverylongword next\"x");
    // Room for seven characters and the terminator, which is where the cuts below come from.
    char w[8];
    f->ReadWord(w, 8);
    EXPECT_STREQ(w, "alpha");
    f->ReadWord(w, 8);
    EXPECT_STREQ(w, "two wor") << "quotes not stored, cut to max-1";
    f->ReadWord(w, 8);
    EXPECT_STREQ(w, "averyve");
    QStr next;
    f->ReadWord(next);
    EXPECT_STREQ(next.CStr(), "next\"x") << "the rest of a long word is not a word of its own";
    f->ReadWord(w, 8);
    EXPECT_STREQ(w, "");
    f->ReadWord(w, 0); // stores nothing, must not touch w
    EXPECT_STREQ(w, "");
    delete f;
}

TEST_P(QFileWays, LinesAndFindLine)
{
    // The long line ends in "target" but is not equal to it, so FindLine must pass over it and
    // stop at the next one. If it matched the long line, the ReadLine after it would give "target"
    // and not "last".
    QFile* f = Open("one\r\n" + std::string(300, 'x') + "target\ntarget\nlast");
    char line[16];
    f->ReadLine(line, 16);
    EXPECT_STREQ(line, "one\r") << "CR is stored like any character";
    EXPECT_TRUE(f->FindLine("target"));
    f->ReadLine(line, 16);
    EXPECT_STREQ(line, "last");
    // The search goes on from the current position and does not start over, so the earlier match
    // is not found again.
    EXPECT_FALSE(f->FindLine("target"));
    delete f;
}

INSTANTIATE_TEST_SUITE_P(All, QFileWays, testing::Values(Way::Memory, Way::File, Way::Preload));

TEST(QFile, MemorySeekStaysInsideTheBuffer)
{
    char data[] = "abcdef";
    QFile f("mem", data, 6);
    // In memory an offset from the end counts backwards: 6 - 1 = 5, the position of 'f'. In a file
    // the same call goes forwards, as FileSeekReportsFailure shows with 6 + 1 = 7.
    EXPECT_TRUE(f.Seek(1, QFILE_SEEK_END));
    EXPECT_EQ(f.GetChar(), 'f');
    // Memory seeks that leave the buffer are moved to its nearest edge and still succeed, here to
    // 0 and below to 6.
    EXPECT_TRUE(f.Seek(-100, QFILE_SEEK_CURRENT));
    EXPECT_EQ(f.Tell(), 0);
    EXPECT_TRUE(f.Seek(100, QFILE_SEEK_START));
    EXPECT_EQ(f.Tell(), 6);
    EXPECT_TRUE(f.Eof());
    EXPECT_FALSE(f.Seek(0, 7));
}

TEST(QFile, FileSeekReportsFailure)
{
    ScratchDir dir;
    WriteFile(dir.File("f"), "abcdef");
    QFile f(dir.File("f").c_str(), QFILE_READ);
    EXPECT_TRUE(f.Seek(1, QFILE_SEEK_END));
    EXPECT_EQ(f.Tell(), 7) << "a positive offset from the end points past it";
    EXPECT_FALSE(f.Seek(-1, QFILE_SEEK_START)) << "a failed seek is not a success";
    EXPECT_FALSE(f.Seek(0, 9));
}

TEST(QFile, StringsRoundTrip)
{
    ScratchDir dir;
    std::string path = dir.File("s");
    {
        QFile out(path.c_str(), QFILE_WRITE);
        // The result counts the two length bytes too: 2 + 3 = 5, and 2 alone for the empty string.
        EXPECT_EQ(out.WriteString(QStr("abc")), 5);
        EXPECT_EQ(out.WriteString(QStr("")), 2);
        // 40000 is more than 32767, the largest signed 16-bit length.
        EXPECT_EQ(out.WriteString(QStr(std::string(40000, 'x').c_str())), 0)
            << "too long for a 16-bit length: nothing written";
        EXPECT_TRUE(out.Close());
    }
    // The literal is split because a hexadecimal escape takes every hex digit that follows, so
    // "\x00abc" would be read as one escape. The size 7 is given because the text holds zero
    // bytes, at which the string constructor would otherwise stop.
    EXPECT_EQ(ReadFile(path), std::string("\x03\x00"
                                          "abc\x00\x00",
                                          7));
    QFile in(path.c_str(), QFILE_READ);
    QStr s("old");
    EXPECT_EQ(in.ReadString(s), 3);
    EXPECT_STREQ(s.CStr(), "abc");
    EXPECT_EQ(in.ReadString(s), 0);
    EXPECT_TRUE(s.IsEmpty());
    // An empty string and the end of the file both return 0, so the result alone does not tell
    // them apart.
    EXPECT_EQ(in.ReadString(s), 0) << "nothing left";
}

TEST(QFile, StringWithImpossibleOrShortLength)
{
    // The length bytes are -1 as a signed 16-bit number. The old content of s must go even though
    // nothing is read.
    char negative[] = "\xff\xff"
                      "abc";
    QFile a("mem", negative, 5);
    QStr s("old");
    EXPECT_EQ(a.ReadString(s), 0);
    EXPECT_TRUE(s.IsEmpty());
    // The low byte comes first, so the length says 16 while only three bytes follow.
    char shortText[] = "\x10\x00"
                       "abc";
    QFile b("mem", shortText, 5);
    EXPECT_EQ(b.ReadString(s), 3) << "only the bytes that are there";
    EXPECT_STREQ(s.CStr(), "abc");
}

TEST(QFile, NothingOpenedReadsNothing)
{
    QFile f("/nonexistent/folder/file", QFILE_READ);
    EXPECT_FALSE(f.IsOpen());
    EXPECT_TRUE(f.Eof());
    EXPECT_EQ(f.GetChar(), 0);
    EXPECT_FALSE(f.PutChar('x'));
    EXPECT_EQ(f.Write("x", 1), 0);
    EXPECT_EQ(f.Size(), 0);
    EXPECT_FALSE(f.Seek(0, QFILE_SEEK_START));
    // A mode that QFile does not know must leave it closed.
    QFile bad("whatever", 9);
    EXPECT_FALSE(bad.IsOpen());
    char data[] = "x";
    QFile mem("mem", data, 1);
    EXPECT_FALSE(mem.PutChar('y')) << "memory mode is read-only";
}

TEST(QFile, OversizedFileIsReadFromDiskNotLostByPreload)
{
    ScratchDir dir;
    std::string path = dir.File("big");
    WriteFile(path, "A");
    // Sparse, so the test costs no disk space.
    ASSERT_EQ(truncate(path.c_str(), QFILE_MAX_PRELOAD + 1), 0);
    QFile f(path.c_str(), QFILE_READ | QFILE_PRELOAD);
    EXPECT_FALSE(f.Eof());
    EXPECT_EQ(f.GetChar(), 'A');
}

TEST(QFile, EmptyFilePreloadsToNothing)
{
    ScratchDir dir;
    WriteFile(dir.File("e"), "");
    QFile f(dir.File("e").c_str(), QFILE_READ_TEXT | QFILE_PRELOAD);
    // Being open and at the end at once is how an empty file differs from one that could not be
    // opened.
    EXPECT_TRUE(f.IsOpen());
    EXPECT_TRUE(f.Eof());
}

TEST(QFile, ReadErrorIsReported)
{
    // The cast makes both list items int, since a braced list in a range-for needs a single type.
    ScratchDir dir;
    // Opening a folder succeeds on Linux; reading it fails.
    for (int mode : {int(QFILE_READ), QFILE_READ | QFILE_PRELOAD}) {
        QFile f(dir.path.c_str(), mode);
        if (!f.IsOpen())
            continue;
        // This loop ends only if a failed read also makes Eof true; otherwise the test would hang
        // here.
        while (!f.Eof())
            f.GetChar();
        EXPECT_TRUE(f.ReadFailed()) << "mode " << mode;
    }
}

TEST(QObject, Names)
{
    QObject o;
    // A name that was never set and one set to null give different placeholders, so GetName can be
    // printed in both cases.
    EXPECT_STREQ(o.GetName(), "<unnamed>");
    o.SetName(nullptr);
    EXPECT_STREQ(o.GetName(), "<null-named>");
    o.SetName("wheel");
    EXPECT_STREQ(o.GetName(), "wheel");
    EXPECT_STREQ(o.ClassName(), "object");
    char data[] = "";
    QFile f("mem", data, 0);
    EXPECT_STREQ(f.ClassName(), "file");
    EXPECT_STREQ(f.GetName(), "mem");
}

} // namespace
