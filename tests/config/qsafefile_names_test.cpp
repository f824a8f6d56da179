// The names the safe writer's new file has on disk: none while it is
// written, a short one just before it replaces the target, the target's
// own with a suffix where the file system has no unnamed files. A writer
// killed at any point leaves nothing behind, or a short name that the next
// write removes; a live writer's name is never removed; writers of one
// file at the same time each leave it whole.
#include "config/qsafefile.h"

#include "tests/support/scratchdir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <set>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

bool Replace(const std::string& path, const std::string& text)
{
    QSafeFile out(path.c_str());
    return out.WriteAll(text.data(), text.size()) && out.Commit();
}

std::set<std::string> Names(const ScratchDir& dir)
{
    std::set<std::string> names;
    std::istringstream lines(dir.Listing());
    for (std::string line; std::getline(lines, line);)
        names.insert(line);
    return names;
}

std::string BaseName(const std::string& path)
{
    return path.substr(path.rfind('/') + 1);
}

bool IsShortName(const std::string& name)
{
    const std::string prefix = QSAFEFILE_NAME_PREFIX;
    return name.compare(0, prefix.size(), prefix) == 0 &&
           name.size() == prefix.size() + QSAFEFILE_NAME_RANDOM;
}

// As a file system without unnamed files answers an O_TMPFILE open.
int NoUnnamedFiles(const char*, mode_t)
{
    errno = EOPNOTSUPP;
    return -1;
}

enum class Kind { UNNAMED, NAMED };

class QSafeFileKinds : public testing::TestWithParam<Kind>
{
protected:
    void SetUp() override
    {
        saved = QSafeFile::openUnnamed;
        if (GetParam() == Kind::NAMED)
            QSafeFile::openUnnamed = NoUnnamedFiles;
    }
    void TearDown() override { QSafeFile::openUnnamed = saved; }

    int (*saved)(const char*, mode_t) = nullptr;
};

// Any legal name is written and replaced, a 255-byte one too (its
// temporary name was the target's plus ".XXXXXX", too long); bytes that
// are no UTF-8 stay the bytes they are. While the text is written nothing
// is seen in the folder, unless the file system has no unnamed files.
TEST_P(QSafeFileKinds, WritesAnyLegalNameAndLeavesOnlyIt)
{
    const std::string names[] = {"car.ini", std::string(255, 'n'), std::string(250, 'o') + ".ini",
                                 "caf\xc3\xa9.ini", "x\xff.ini"};
    for (const std::string& name : names) {
        SCOPED_TRACE(name.size());
        ScratchDir dir;
        const std::string path = dir.File(name);
        for (const char* text : {"first\n", "second\n"}) {
            QSafeFile out(path.c_str());
            ASSERT_TRUE(out.WriteAll(text, std::strlen(text))) << std::strerror(out.Error());
            std::set<std::string> during = Names(dir);
            during.erase(name);
            if (GetParam() == Kind::UNNAMED) {
                EXPECT_TRUE(during.empty()) << *during.begin();
            } else {
                ASSERT_EQ(during.size(), 1u) << "one named temporary file";
                // The target's name cut to leave room for ".XXXXXX".
                const std::string& temp = *during.begin();
                EXPECT_EQ(temp.size(), std::min<size_t>(name.size(), 248) + 7);
                EXPECT_EQ(temp.substr(0, temp.size() - 7), name.substr(0, temp.size() - 7));
            }
            ASSERT_TRUE(out.Commit()) << std::strerror(out.Error());
            EXPECT_EQ(ReadFile(path), text);
            EXPECT_EQ(Names(dir), std::set<std::string>{name});
        }
    }
}

// A writer that gives up (no Commit) leaves the old file and nothing else.
TEST_P(QSafeFileKinds, UncommittedWriteLeavesNothing)
{
    ScratchDir dir;
    const std::string path = dir.File("car.ini");
    WriteFile(path, "old\n");
    {
        QSafeFile out(path.c_str());
        ASSERT_TRUE(out.WriteAll("new\n", 4));
    }
    EXPECT_EQ(ReadFile(path), "old\n");
    EXPECT_EQ(Names(dir), std::set<std::string>{"car.ini"});
}

INSTANTIATE_TEST_SUITE_P(, QSafeFileKinds, testing::Values(Kind::UNNAMED, Kind::NAMED),
                         [](const testing::TestParamInfo<Kind>& k) {
                             return k.param == Kind::UNNAMED ? "Unnamed" : "Named";
                         });

// Where a writer in a child process stops and waits: its file made, its
// text written, or its file under its short name just before the rename.
enum class Point { OPENED, WRITTEN, NAMED };

// The child's ends of the two pipes, for the hook, which takes no argument
// of its own.
int readyFd = -1;
int goFd = -1;

// Tells the test where the writer stands (a line), then waits until the
// test lets it go on (a byte) or kills it.
void StopHere(const char* what)
{
    std::string line = std::string(what) + "\n";
    if (write(readyFd, line.data(), line.size()) != static_cast<ssize_t>(line.size()))
        _exit(20);
    char go;
    if (read(goFd, &go, 1) != 1)
        _exit(21);
}

class StoppedWriter
{
public:
    StoppedWriter(const std::string& path, const std::string& text, Point point)
    {
        int ready[2], go[2];
        if (pipe(ready) != 0 || pipe(go) != 0)
            return;
        pid = fork();
        if (pid == 0) {
            close(ready[0]);
            close(go[1]);
            readyFd = ready[1];
            goFd = go[0];
            if (point == Point::NAMED)
                QSafeFile::onNamed = StopHere;
            QSafeFile out(path.c_str());
            if (point == Point::OPENED)
                StopHere("opened");
            bool ok = out.WriteAll(text.data(), text.size());
            if (point == Point::WRITTEN)
                StopHere("written");
            _exit(ok && out.Commit() ? 0 : 1);
        }
        close(ready[1]);
        close(go[0]);
        fromChild = ready[0];
        toChild = go[1];
    }
    ~StoppedWriter()
    {
        if (pid > 0 && !waited)
            Kill();
        close(fromChild);
        close(toChild);
    }

    // What the writer said when it stopped (its short name at Point::NAMED).
    std::string WaitUntilStopped()
    {
        std::string line;
        char c;
        while (read(fromChild, &c, 1) == 1 && c != '\n')
            line += c;
        return line;
    }
    void Kill()
    {
        kill(pid, SIGKILL);
        ExitCode();
    }
    // Lets the writer go on; its exit code (-1 when a signal ended it).
    int GoOn()
    {
        char go = 'g';
        if (write(toChild, &go, 1) != 1)
            return -2;
        return ExitCode();
    }

private:
    int ExitCode()
    {
        int status = 0;
        waited = waitpid(pid, &status, 0) == pid;
        return waited && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    pid_t pid = -1;
    int fromChild = -1;
    int toChild = -1;
    bool waited = false;
};

// kill -9 while the file has no name leaves nothing; after it has its
// short name, that name is left, and the next write in the folder removes
// it. The target keeps its old text either way.
TEST(QSafeFileKilled, KilledWriterLeavesNothingTheNextWriteKeeps)
{
    const std::string text(1 << 20, 'k');
    for (Point point : {Point::OPENED, Point::WRITTEN, Point::NAMED}) {
        SCOPED_TRACE(static_cast<int>(point));
        ScratchDir dir;
        const std::string path = dir.File("car.ini");
        WriteFile(path, "old\n");
        std::string said;
        {
            StoppedWriter writer(path, text, point);
            said = writer.WaitUntilStopped();
            ASSERT_FALSE(said.empty()) << "the writer never stopped";
            writer.Kill();
        }
        EXPECT_EQ(ReadFile(path), "old\n");
        std::set<std::string> left = {"car.ini"};
        if (point == Point::NAMED) {
            EXPECT_TRUE(IsShortName(BaseName(said))) << said;
            EXPECT_EQ(ReadFile(said), text) << "a short name is given to the whole text only";
            left.insert(BaseName(said));
        }
        EXPECT_EQ(Names(dir), left);

        EXPECT_TRUE(Replace(path, "next\n"));
        EXPECT_EQ(ReadFile(path), "next\n");
        EXPECT_EQ(Names(dir), std::set<std::string>{"car.ini"});
    }
}

// A writer stopped (alive) under its short name holds its lock: another
// write removes a dead writer's name beside it but not the live one's, and
// the live writer then finishes its own replace.
TEST(QSafeFileKilled, LiveWritersNameIsNeverRemoved)
{
    ScratchDir dir;
    const std::string path = dir.File("car.ini");
    WriteFile(path, "old\n");
    // The live one first: each write clears the folder as it starts.
    StoppedWriter live(path, "live\n", Point::NAMED);
    const std::string liveName = BaseName(live.WaitUntilStopped());
    ASSERT_TRUE(IsShortName(liveName)) << liveName;
    std::string deadName;
    {
        StoppedWriter dead(path, "dead\n", Point::NAMED);
        deadName = BaseName(dead.WaitUntilStopped());
        dead.Kill();
    }
    // Names of the same form that are no abandoned file of a writer stay
    // too: a folder, a link, a name one letter longer.
    const std::string prefix = QSAFEFILE_NAME_PREFIX;
    const std::string folder = prefix + "folder", link = prefix + "linkxx",
                      longer = prefix + "abcdefg";
    ASSERT_EQ(mkdir(dir.File(folder).c_str(), 0755), 0);
    ASSERT_EQ(symlink("car.ini", dir.File(link).c_str()), 0);
    WriteFile(dir.File(longer), "mine\n");
    ASSERT_EQ(Names(dir),
              (std::set<std::string>{"car.ini", deadName, liveName, folder, link, longer}));

    EXPECT_TRUE(Replace(path, "mine\n"));
    EXPECT_EQ(ReadFile(path), "mine\n");
    EXPECT_EQ(Names(dir), (std::set<std::string>{"car.ini", liveName, folder, link, longer}));

    EXPECT_EQ(live.GoOn(), 0);
    EXPECT_EQ(ReadFile(path), "live\n");
    EXPECT_EQ(Names(dir), (std::set<std::string>{"car.ini", folder, link, longer}));
}

// Twenty processes replace one car.ini at once, a few times each: each
// write succeeds, and what is left is one of their texts whole, with
// nothing beside it.
TEST(QSafeFileConcurrent, TwentyWritersEachLeaveTheFileWhole)
{
    const int WRITERS = 20;
    ScratchDir dir;
    const std::string path = dir.File("car.ini");
    WriteFile(path, "old\n");
    std::vector<std::string> texts;
    for (int i = 0; i < WRITERS; ++i)
        texts.push_back("writer " + std::to_string(i) + "\n" +
                        std::string(256 * 1024, static_cast<char>('a' + i)) + "\n");
    int start[2];
    ASSERT_EQ(pipe(start), 0);
    std::vector<pid_t> children;
    for (int i = 0; i < WRITERS; ++i) {
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(start[1]);
            char c;
            // All start together: the read ends when the test closes the pipe.
            (void)!read(start[0], &c, 1);
            for (int round = 0; round < 5; ++round)
                if (!Replace(path, texts[static_cast<size_t>(i)]))
                    _exit(1);
            _exit(0);
        }
        children.push_back(child);
    }
    close(start[0]);
    close(start[1]);
    for (pid_t child : children) {
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a writer failed";
    }
    const std::string left = ReadFile(path);
    bool whole = false;
    for (const std::string& t : texts)
        whole = whole || left == t;
    EXPECT_TRUE(whole) << "car.ini holds " << left.size() << " bytes of no one writer";
    EXPECT_EQ(Names(dir), std::set<std::string>{"car.ini"});
}

} // namespace
