/*
 * Exercises replacing a file through QSafeFile: which targets are refused, what of the old file
 * survives a replacement, and what remains when a write fails. The tests either go through Replace
 * or hold a QSafeFile in an inner block, so that its destructor has run before the directory is
 * listed and a leftover temporary file would show. Steps that give up root's rights or run under a
 * size limit report through an exit code, each number naming the step that failed.
 */
#include "config/qsafefile.h"

#include "tests/support/childprocess.h"
#include "tests/support/irregularfiles.h"
#include "tests/support/scratchdir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <grp.h>
#include <string>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace {

// Used as user id and as group id. The ACL test below spells the same number byte by byte, low
// byte first: 0xfe, 0xff, 0, 0.
const uid_t NOBODY = 65534;

// True only if both steps succeed. After a failed write Commit is not called, and the object goes
// out of scope uncommitted.
bool Replace(const std::string& path, const std::string& text)
{
    QSafeFile out(path.c_str());
    return out.WriteAll(text.data(), text.size()) && out.Commit();
}

TEST(QSafeFile, RefusesToReplaceWhatIsNoRegularFile)
{
    for (const SpecialFile& s : SpecialFiles()) {
        SCOPED_TRACE(s.kind);
        ScratchDir dir;
        const std::string path = dir.File("car.ini");
        ASSERT_TRUE(MakeSpecialFile(path, s.kind));
        // Taken once the special file exists, so the later comparison catches a target that
        // vanished as well as a file left beside it.
        const std::string before = dir.Listing();
        {
            QSafeFile out(path.c_str());
            EXPECT_FALSE(out.IsOpen());
            ASSERT_NE(out.Refusal(), nullptr);
            EXPECT_STREQ(out.Refusal(), s.text);
            EXPECT_EQ(out.FailureMessage("car.ini"),
                      std::string("car.ini ") + s.text + "; nothing written");
            EXPECT_FALSE(out.Commit());
        }
        EXPECT_EQ(dir.Listing(), before);
        struct stat st;
        // The listing holds names only, so a device swapped for a regular file called car.ini
        // would pass the comparison above; the file type has to be looked at too.
        if (std::string(s.kind) == "device") {
            EXPECT_TRUE(lstat(path.c_str(), &st) == 0 && S_ISCHR(st.st_mode)) << "still a device";
        }
    }
}

TEST(QSafeFile, WritesThroughLinksToARegularFile)
{
    ScratchDir dir;
    WriteFile(dir.File("real.ini"), "old\n");
    // Both targets are relative and resolve against the folder of the link: car.ini leads to
    // middle.ini, which leads to real.ini.
    ASSERT_EQ(symlink("real.ini", dir.File("middle.ini").c_str()), 0);
    ASSERT_EQ(symlink("middle.ini", dir.File("car.ini").c_str()), 0);
    EXPECT_TRUE(Replace(dir.File("car.ini"), "new\n"));
    EXPECT_EQ(ReadFile(dir.File("real.ini")), "new\n");
    struct stat st;
    // lstat examines the link itself; stat would follow the chain to real.ini and S_ISLNK could
    // not hold.
    EXPECT_TRUE(lstat(dir.File("car.ini").c_str(), &st) == 0 && S_ISLNK(st.st_mode));
    EXPECT_TRUE(lstat(dir.File("middle.ini").c_str(), &st) == 0 && S_ISLNK(st.st_mode));
    EXPECT_EQ(dir.Listing(), "car.ini\nmiddle.ini\nreal.ini\n");
}

// Root may write any file, so the user who may not is played by a child
// that drops to nobody.
TEST(QSafeFile, ReadOnlyFileIsRefusedForAUserWhoMayNotWriteIt)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root to play another user";
    ScratchDir dir;
    // Opened to everyone because nobody must be able to create and rename files here. A rename
    // asks for rights on the folder, not on the file, so the refusal of car.ini has to come from
    // its own mode 0444.
    ASSERT_EQ(chmod(dir.path.c_str(), 0777), 0);
    const std::string locked = dir.File("car.ini");
    const std::string mine = dir.File("mine.ini");
    WriteFile(locked, "old\n");
    WriteFile(mine, "old\n");
    ASSERT_EQ(chmod(locked.c_str(), 0444), 0);
    ASSERT_EQ(chown(mine.c_str(), NOBODY, NOBODY), 0);
    int code = ExitCodeInChild([&] {
        // The user id goes last: once it is dropped, the process has no right left to change its
        // groups.
        if (setgroups(0, nullptr) != 0 || setgid(NOBODY) != 0 || setuid(NOBODY) != 0)
            return 9;
        {
            QSafeFile out(locked.c_str());
            if (out.IsOpen() || !out.Refusal() || std::strcmp(out.Refusal(), "is read-only") != 0)
                return 1;
            if (out.FailureMessage("car.ini") != "car.ini is read-only; nothing written")
                return 2;
        }
        // The same user succeeds with a file of its own, so the refusal above is due to the file
        // and not to the user.
        return Replace(mine, "new\n") ? 0 : 3;
    });
    EXPECT_EQ(code, 0) << "1 not refused, 2 wrong message, 3 own file refused, 9 no user change";
    EXPECT_EQ(ReadFile(locked), "old\n");
    EXPECT_EQ(ReadFile(mine), "new\n");
    EXPECT_EQ(dir.Listing(), "car.ini\nmine.ini\n");
    // As root access() allows the write, so the file is replaced.
    EXPECT_TRUE(Replace(locked, "root\n"));
}

TEST(QSafeFile, KeepsOwnerGroupAndSetIdBits)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root to give the file another owner";
    ScratchDir dir;
    const std::string path = dir.File("car.ini");
    WriteFile(path, "old\n");
    ASSERT_EQ(chown(path.c_str(), NOBODY, NOBODY), 0);
    // Comes after chown, which clears the set-id bits of an executable file. 06754 is set-user-id
    // and set-group-id (06000) on top of 0754.
    ASSERT_EQ(chmod(path.c_str(), 06754), 0);
    EXPECT_TRUE(Replace(path, "new\n"));
    struct stat st;
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, NOBODY);
    EXPECT_EQ(st.st_gid, NOBODY);
    EXPECT_EQ(st.st_mode & 07777, 06754u) << "changing the owner after the mode clears the bits";
    EXPECT_EQ(ReadFile(path), "new\n");
}

// The mode's group bits are an ACL's mask: a new file without the ACL gave
// the owning group what the mask allows and took the named user's rights.
TEST(QSafeFile, KeepsTheAccessAcl)
{
    ScratchDir dir;
    const std::string path = dir.File("car.ini");
    WriteFile(path, "old\n");
    ASSERT_EQ(chmod(path.c_str(), 0644), 0);
    // Version 2, then tag, permissions and id of each entry (the kernel's
    // layout): owner rw, user nobody rw, owning group r, mask rw, others r.
    const unsigned char acl[] = {2,    0,    0,    0,    1,    0,    6,    0,    0xff, 0xff, 0xff,
                                 0xff, 2,    0,    6,    0,    0xfe, 0xff, 0,    0,    4,    0,
                                 4,    0,    0xff, 0xff, 0xff, 0xff, 0x10, 0,    6,    0,    0xff,
                                 0xff, 0xff, 0xff, 0x20, 0,    4,    0,    0xff, 0xff, 0xff, 0xff};
    const char* name = "system.posix_acl_access";
    if (setxattr(path.c_str(), name, acl, sizeof acl, 0) != 0)
        GTEST_SKIP() << "no ACLs on this file system: " << std::strerror(errno);
    EXPECT_TRUE(Replace(path, "new\n"));
    // Room for one 8-byte entry more than the 44 bytes written, so an added entry shows as a wrong
    // length and not as a failed call.
    unsigned char back[sizeof acl + 8];
    ssize_t n = getxattr(path.c_str(), name, back, sizeof back);
    ASSERT_EQ(n, static_cast<ssize_t>(sizeof acl)) << std::strerror(errno);
    EXPECT_EQ(std::memcmp(back, acl, sizeof acl), 0);
    struct stat st;
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    // The file began as 0644. Setting the ACL turned the group digit into its mask, rw, though the
    // owning group's own entry still grants only r.
    EXPECT_EQ(st.st_mode & 0777, 0664u);
    EXPECT_EQ(ReadFile(path), "new\n");
}

TEST(QSafeFile, FileSizeLimitFailsTheWriteInsteadOfEndingTheProcess)
{
    ScratchDir dir;
    const std::string path = dir.File("car.ini");
    WriteFile(path, "old\n");
    int code = ExitCodeUnderFileSizeLimit(2, [&] {
        {
            QSafeFile out(path.c_str());
            if (!out.IsOpen())
                return 1;
            // Nine bytes are over the limit of 2. By default SIGXFSZ ends the process at such a
            // write; EFBIG comes back only while the signal is kept from doing so.
            if (out.WriteAll("new text\n", 9))
                return 2;
            if (out.Error() != EFBIG)
                return 3;
        }
        struct sigaction now;
        // A null new action only queries. It is asked after the block, when the QSafeFile is gone
        // and the default handling must be back.
        sigaction(SIGXFSZ, nullptr, &now);
        return now.sa_handler == SIG_DFL ? 0 : 4;
    });
    EXPECT_EQ(code, 0)
        << "-1 killed, 1 not opened, 2 written, 3 other error, 4 signal not restored";
    EXPECT_EQ(ReadFile(path), "old\n");
    EXPECT_EQ(dir.Listing(), "car.ini\n") << "the temporary file is removed";
}

} // namespace
