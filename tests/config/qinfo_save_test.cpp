// QInfo::Save and the destructor's write: what is written when, and that a
// failed write leaves the old file whole.
#include "config/qinfo.h"
#include "tests/support/childprocess.h"
#include "tests/support/scratchdir.h"

#include <cerrno>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// Already in the form the writer gives back (two-space indent, no blank lines), so changing one
// value changes only that line and the tests can compare whole files.
const char* const original = "; car\ncar\n{\n  name=Meridian\n}\nsteer\n{\n  lock=100\n}\n";

TEST(QInfoSave, WritesOnlyWhenModifiedOrAsked)
{
    ScratchDir dir;
    std::string car = dir.File("car.ini");
    WriteFile(car, original);
    {
        QInfo t(car.c_str());
        EXPECT_TRUE(t.WasLoaded());
        // Replaced behind the tree's back: if Save or the destructor wrote the unchanged tree, the
        // original text would return and the check after the block would fail.
        WriteFile(car, "changed on disk\n");
        EXPECT_TRUE(t.Save(nullptr)) << "nothing to write";
    }
    EXPECT_EQ(ReadFile(car), "changed on disk\n") << "an unchanged tree writes nothing";

    WriteFile(car, original);
    {
        QInfo t(car.c_str());
        // The write happens at the closing brace, so the file is read only after the block.
        t.SetInt("steer.lock", 90);
    }
    EXPECT_EQ(ReadFile(car), "; car\ncar\n{\n  name=Meridian\n}\nsteer\n{\n  lock=90\n}\n")
        << "a changed tree is written when deleted";

    WriteFile(car, original);
    {
        QInfo t(car.c_str());
        t.SetInt("steer.lock", 80);
        EXPECT_TRUE(t.Save(dir.File("copy.ini").c_str()));
        EXPECT_FALSE(t.IsModified());
    }
    EXPECT_EQ(ReadFile(car), original) << "saved elsewhere, so not written again";
    EXPECT_NE(ReadFile(dir.File("copy.ini")).find("lock=80"), std::string::npos);
    EXPECT_EQ(dir.Listing(), "car.ini\ncopy.ini\n") << "no temporary file left";
}

TEST(QInfoSave, MissingFileGivesAnEmptyTreeAndIsCreated)
{
    ScratchDir dir;
    std::string car = dir.File("car.ini");
    QInfo t(car.c_str());
    EXPECT_FALSE(t.WasLoaded());
    t.SetString("car.name", "New");
    EXPECT_TRUE(t.Save(nullptr));
    // The dotted key became a section holding a key, though no file supplied either.
    EXPECT_EQ(ReadFile(car), "car\n{\n  name=New\n}\n");
}

TEST(QInfoSave, UnwritableFolderFailsAndStaysModified)
{
    QInfo t("/nonexistent/folder/car.ini");
    t.SetString("k", "v");
    EXPECT_FALSE(t.Save(nullptr));
    EXPECT_EQ(t.SaveError(), ENOENT);
    // The flag has to outlive a failed save, or the change would count as written and no later
    // write would be tried.
    EXPECT_TRUE(t.IsModified());
    t.Remove("k"); // the destructor's second try fails quietly too
}

TEST(QInfoSave, FailedWriteKeepsTheOldFile)
{
    ScratchDir dir;
    std::string car = dir.File("car.ini");
    std::string big = original;
    // The original alone is 51 bytes and would fit under the limit of 100; these lines add 9490,
    // so the write must fail partway.
    for (int i = 0; i < 200; ++i)
        big += "key" + std::to_string(i) + "=" + std::string(40, 'v') + "\n";
    WriteFile(car, big);
    int code = ExitCodeUnderFileSizeLimit(100, [&] {
        QInfo t(car.c_str());
        t.SetString("steer.lock", "1");
        bool saved = t.Save(nullptr);
        // The first check that fails picks the code: a save that fails with EFBIG and leaves the
        // tree modified gives 0. It is worked out before ClearModified(), which would otherwise
        // turn every failed save into 11.
        int result = saved ? 10 : !t.IsModified() ? 11 : t.SaveError() != EFBIG ? 12 : 0;
        t.ClearModified(); // no second try from the destructor
        return result;
    });
    EXPECT_EQ(code, 0) << "10 saved, 11 not modified, 12 other error, -1 ended by a signal";
    EXPECT_EQ(ReadFile(car), big);
    EXPECT_EQ(dir.Listing(), "car.ini\n") << "the temporary file is removed";
}

TEST(QInfoSave, KeepsPermissionsAndSymbolicLinks)
{
    ScratchDir dir;
    std::string real = dir.File("real.ini");
    std::string link = dir.File("car.ini");
    WriteFile(real, original);
    ASSERT_EQ(chmod(real.c_str(), 0640), 0);
    // The target is relative, so it resolves within the scratch folder, where real.ini stands.
    ASSERT_EQ(symlink("real.ini", link.c_str()), 0);
    {
        QInfo t(link.c_str());
        t.SetInt("steer.lock", 70);
        EXPECT_TRUE(t.Save(nullptr));
    }
    struct stat st;
    // lstat looks at the link itself, where stat would follow it; a rename over car.ini would show
    // here as a regular file.
    ASSERT_EQ(lstat(link.c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode)) << "the link stays a link";
    ASSERT_EQ(stat(real.c_str(), &st), 0);
    // The mask drops the file type bits from st_mode, leaving the permissions to compare.
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_NE(ReadFile(real).find("lock=70"), std::string::npos);
}

} // namespace
