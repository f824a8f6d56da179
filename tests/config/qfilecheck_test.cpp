/*
 * Checks that regular files are opened and read while other kinds of file are refused with a fault
 * code and a text saying why. The first test puts one special file after another at an ordinary
 * file name and tries all three functions on it. The second reads a regular file directly and
 * through a link, then tries a size limit and missing paths. A refused read must leave the
 * caller's string as it was.
 */
#include "config/qfilecheck.h"

#include "tests/support/irregularfiles.h"
#include "tests/support/scratchdir.h"

#include <gtest/gtest.h>

#include <string>
#include <unistd.h>

namespace {

TEST(QFileCheck, RefusesWhatIsNoRegularFileAndSaysWhatItIs)
{
    for (const SpecialFile& s : SpecialFiles()) {
        SCOPED_TRACE(s.kind);
        ScratchDir dir;
        const std::string path = dir.File("car.ini");
        ASSERT_TRUE(MakeSpecialFile(path, s.kind));
        // Starts at the opposite of the expected value, so a function that never sets it is
        // noticed.
        QOpenFault fault = QOPEN_OK;
        std::string why;
        // A FIFO without a writer would block a plain open for ever.
        EXPECT_EQ(QOpenRegularFile(path.c_str(), &fault, &why), -1);
        EXPECT_EQ(fault, QOPEN_NOT_REGULAR);
        EXPECT_EQ(why, s.text);
        EXPECT_FALSE(QIsRegularFile(path.c_str()));
        std::string out = "kept";
        EXPECT_FALSE(QReadRegularFile(path.c_str(), out, QFILE_MAX_READ, &fault, &why));
        EXPECT_EQ(why, s.text);
        EXPECT_EQ(out, "kept");
    }
}

TEST(QFileCheck, ReadsRegularFilesWholeAndWithinTheirLimit)
{
    ScratchDir dir;
    const std::string path = dir.File("setup.cfg");
    const std::string link = dir.File("link.cfg");
    WriteFile(path, "[car]\nGEARCOUNT = 5\n");
    // The link target is relative and is resolved from the folder that holds the link.
    ASSERT_EQ(symlink("setup.cfg", link.c_str()), 0);
    for (const std::string& name : {path, link}) {
        std::string out;
        QOpenFault fault = QOPEN_ERROR;
        EXPECT_TRUE(QReadRegularFile(name.c_str(), out, QFILE_MAX_READ, &fault));
        EXPECT_EQ(fault, QOPEN_OK);
        EXPECT_EQ(out, "[car]\nGEARCOUNT = 5\n");
    }
    std::string out = "kept";
    std::string why;
    QOpenFault fault = QOPEN_OK;
    // The file has 20 bytes and the limit is 10.
    EXPECT_FALSE(QReadRegularFile(path.c_str(), out, 10, &fault, &why));
    EXPECT_EQ(fault, QOPEN_ERROR);
    EXPECT_EQ(why, "is too large");
    EXPECT_EQ(out, "kept");

    EXPECT_EQ(QOpenRegularFile(dir.File("missing").c_str(), &fault, &why), -1);
    EXPECT_EQ(fault, QOPEN_MISSING) << "nothing there at all is not a fault";
    // A null path is reported like a missing file.
    EXPECT_EQ(QOpenRegularFile(nullptr, &fault), -1);
    EXPECT_EQ(fault, QOPEN_MISSING);
}

} // namespace
