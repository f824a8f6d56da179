// The private X server the X tests run on (scripts/with-xvfb): a program
// that connects while the server's last client is leaving must still be
// served. A server that resets when its last client leaves drops every
// connection whose set-up it has not finished, and the program then fails
// to start ("Error: initializing Allegro!").
//
// The race is made certain by stopping the server: the second client's
// connection and the first one's end both wait for it, and it meets them
// in one turn when it goes on. Raw sockets and the X connection set-up by
// hand, so that nothing but the set-up itself talks to the server.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <signal.h>
#include <string>
#include <sys/socket.h>
#include <sys/types.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// The set-up reply's first byte when the server accepts the client.
const int SETUP_SUCCESS = 1;
// No reply: the server closed the connection.
const int SETUP_DROPPED = -1;
const int X_PROTOCOL_MAJOR = 11;
// The fixed part of the set-up reply; its bytes 6 and 7 give the rest's
// length in 4-byte units.
const size_t SETUP_PREFIX_BYTES = 8;
const size_t X_UNIT_BYTES = 4;

std::string DisplaySocket()
{
    const char* display = std::getenv("DISPLAY");
    if (!display || display[0] != ':')
        return "";
    return "/tmp/.X11-unix/X" + std::to_string(std::atoi(display + 1));
}

int ConnectTo(const std::string& path)
{
    int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd < 0)
        return -1;
    sockaddr_un addr;
    std::memset(&addr, 0, sizeof addr);
    addr.sun_family = AF_UNIX;
    std::strncpy(addr.sun_path, path.c_str(), sizeof addr.sun_path - 1);
    if (connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

bool ReadAll(int fd, unsigned char* buf, size_t n)
{
    while (n > 0) {
        ssize_t got = read(fd, buf, n);
        if (got <= 0)
            return false;
        buf += got;
        n -= static_cast<size_t>(got);
    }
    return true;
}

// Sends the connection set-up (little-endian, no authorisation) and reads
// the whole reply: its status, or SETUP_DROPPED.
int ConnectionSetUp(int fd)
{
    const unsigned char request[12] = {'l', 0, X_PROTOCOL_MAJOR, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    if (write(fd, request, sizeof request) != static_cast<ssize_t>(sizeof request))
        return SETUP_DROPPED;
    unsigned char prefix[SETUP_PREFIX_BYTES];
    if (!ReadAll(fd, prefix, sizeof prefix))
        return SETUP_DROPPED;
    std::string rest((prefix[6] | prefix[7] << 8) * X_UNIT_BYTES, '\0');
    if (!ReadAll(fd, reinterpret_cast<unsigned char*>(&rest[0]), rest.size()))
        return SETUP_DROPPED;
    return prefix[0];
}

pid_t PeerPid(int fd)
{
    ucred cred;
    socklen_t length = sizeof cred;
    if (getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &length) != 0)
        return -1;
    return cred.pid;
}

std::string CommandOf(pid_t pid)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/comm");
    std::string name;
    std::getline(in, name);
    return name;
}

// Stops a process for as long as it lives.
class Stopped
{
public:
    explicit Stopped(pid_t pid) : pid(pid) { kill(pid, SIGSTOP); }
    ~Stopped() { Resume(); }
    Stopped(const Stopped&) = delete;
    Stopped& operator=(const Stopped&) = delete;
    void Resume()
    {
        if (pid > 0)
            kill(pid, SIGCONT);
        pid = -1;
    }

private:
    pid_t pid;
};

TEST(TestXServer, ServesAClientThatConnectsAsTheLastOneLeaves)
{
    const std::string path = DisplaySocket();
    ASSERT_FALSE(path.empty()) << "DISPLAY is not a local display";
    int first = ConnectTo(path);
    ASSERT_GE(first, 0) << "no X server at " << path;
    ASSERT_EQ(ConnectionSetUp(first), SETUP_SUCCESS);
    const pid_t server = PeerPid(first);
    // Only the private server may be stopped, never a desktop's.
    if (CommandOf(server) != "Xvfb") {
        close(first);
        GTEST_SKIP() << "the display is not a private Xvfb";
    }

    Stopped stopped(server);
    // Queued in the listening socket while the server stands still.
    int second = ConnectTo(path);
    close(first);
    stopped.Resume();
    ASSERT_GE(second, 0);
    EXPECT_EQ(ConnectionSetUp(second), SETUP_SUCCESS) << "0 is a refusal, -1 a dropped connection";
    close(second);
}

} // namespace
