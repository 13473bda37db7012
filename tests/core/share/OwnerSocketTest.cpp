// SPDX-License-Identifier: GPL-3.0-or-later
// A program finds the owner of its port by the port however it is written, and nothing but a
// live owner of this user's is ever handed a run.
#include "core/share/OwnerSocket.h"

#include "tests/support/ScopedVariable.h"
#include "tests/support/TempDir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace kivo::test {
namespace {

using ::testing::HasSubstr;
using Outcome = OwnerContact::Outcome;

// Members are initialised in declaration order, so `dir` exists before `runtime` points
// XDG_RUNTIME_DIR at it. Every socket path a test asks for lands in that scratch folder.
class OwnerSocket : public ::testing::Test {
protected:
    // A failed lookup gives an empty path; EXPECT (not ASSERT) lets the test go on and shows
    // ownerSocketPath's error.
    std::string pathFor(const std::string& port)
    {
        std::string error;
        const std::string path = ownerSocketPath(port, error);
        EXPECT_FALSE(path.empty()) << error;
        return path;
    }

    // A socket left at `path` by an owner that ended without removing it.
    static void leaveDeadSocket(const std::string& path)
    {
        // bind creates the socket file. Closing without listening or unlinking leaves a file that
        // no process answers on.
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strcpy(address.sun_path, path.c_str());
        ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        ::close(fd);
    }

    TempDir dir;
    ScopedVariable runtime{"XDG_RUNTIME_DIR", dir.path().string()};
    const std::string port = "tcp:127.0.0.1:4001";
};

TEST_F(OwnerSocket, OwnerAndRunMeetAndTalkBothWays)
{
    std::string error;
    const OwnerListener listener(pathFor(port), error);
    ASSERT_TRUE(listener.open()) << error;
    const OwnerContact contact = reachOwner(pathFor(port));
    ASSERT_EQ(contact.outcome, Outcome::reached) << contact.error;
    // Listener and contact share this process, so the owner pid reported must be our own.
    EXPECT_EQ(contact.ownerPid, ::getpid());
    const SocketEnd owner = listener.acceptClient();
    ASSERT_TRUE(owner.open());

    ASSERT_TRUE(contact.socket.sendAll("status", 1000));
    std::string bytes;
    EXPECT_EQ(owner.receive(bytes, 1000), SocketEnd::Received::bytes);
    EXPECT_EQ(bytes, "status");
    // A zero timeout with nothing pending returns `nothing` rather than waiting.
    EXPECT_EQ(owner.receive(bytes, 0), SocketEnd::Received::nothing);
    ASSERT_TRUE(owner.sendAll("x1:0", 1000));
    EXPECT_EQ(contact.socket.receive(bytes, 1000), SocketEnd::Received::bytes);
    EXPECT_EQ(bytes, "x1:0");
}

TEST_F(OwnerSocket, EndOfEitherSideIsSeen)
{
    std::string error;
    // Held in an optional so reset() can end the listener partway through the test.
    std::optional<OwnerListener> listener(std::in_place, pathFor(port), error);
    OwnerContact contact = reachOwner(pathFor(port));
    {
        // The accepted end is destroyed at the closing brace, which is what the contact must see
        // as `end`.
        const SocketEnd owner = listener->acceptClient();
    }
    std::string bytes;
    EXPECT_EQ(contact.socket.receive(bytes, 1000), SocketEnd::Received::end);
    // An owner that ends in order takes its socket with it.
    listener.reset();
    EXPECT_FALSE(std::filesystem::exists(pathFor(port)));
    EXPECT_EQ(reachOwner(pathFor(port)).outcome, Outcome::noOwner);
}

TEST_F(OwnerSocket, PortWrittenAnotherWayHasTheSameOwner)
{
    const std::filesystem::path device = dir.file("ttyUSB0");
    dir.write("ttyUSB0", "");
    // A symlink to the device resolves to the same socket path as the device itself, while two TCP
    // ports that differ only in number get different paths.
    std::filesystem::create_symlink(device, dir.file("by-id-quadrix"));
    EXPECT_EQ(pathFor(device.string()), pathFor(dir.file("by-id-quadrix").string()));
    EXPECT_NE(pathFor(port), pathFor("tcp:127.0.0.1:4002"));
}

TEST_F(OwnerSocket, SocketOfAnOwnerThatDiedIsNobodysAndIsTakenOver)
{
    // A socket file nobody listens on counts as no owner, and a new listener can then bind the
    // same path.
    leaveDeadSocket(pathFor(port));
    EXPECT_EQ(reachOwner(pathFor(port)).outcome, Outcome::noOwner);
    std::string error;
    const OwnerListener listener(pathFor(port), error);
    ASSERT_TRUE(listener.open()) << error;
    EXPECT_EQ(reachOwner(pathFor(port)).outcome, Outcome::reached);
}

TEST_F(OwnerSocket, FileThatIsNotASocketIsNeitherUsedNorRemoved)
{
    const std::string path = pathFor(port);
    // A dangling symlink sits at the socket path. It must be refused by both sides and must still
    // be there afterwards.
    std::filesystem::create_symlink(dir.file("elsewhere"), path);
    const OwnerContact contact = reachOwner(path);
    EXPECT_EQ(contact.outcome, Outcome::refused);
    EXPECT_THAT(contact.error, HasSubstr("is not a socket of this user's"));
    std::string error;
    const OwnerListener listener(path, error);
    EXPECT_FALSE(listener.open());
    EXPECT_THAT(error, HasSubstr("is in the way"));
    EXPECT_TRUE(std::filesystem::is_symlink(path));
}

TEST_F(OwnerSocket, ListenerWithNobodyWaitingAcceptsNothing)
{
    std::string error;
    const OwnerListener listener(pathFor(port), error);
    // With no client queued, acceptClient returns at once with an end that is not open.
    EXPECT_FALSE(listener.acceptClient().open());
}

} // namespace
} // namespace kivo::test
