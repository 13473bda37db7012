// SPDX-License-Identifier: GPL-3.0-or-later
// A port is held by one program at a time, and the one that comes second is told who has it.
#include "core/link/PortLock.h"
#include "core/link/LinkOpener.h"
#include "core/link/RuntimeFolder.h"

#include "tests/support/ScopedVariable.h"
#include "tests/support/TempDir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace kivo::test {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

// One row of the record table: the text found in a lock record, and the holder that
// parseLockRecord must give for it, or nullopt when the text is not a record.
struct RecordCase {
    const char* name;
    std::string text;
    std::optional<LockHolder> holder;
};

class LockRecords : public ::testing::TestWithParam<RecordCase> {};

TEST_P(LockRecords, ReadOnlyWhatIsARecord)
{
    // The whole optional is compared, so a malformed record must give no holder at all, never a
    // holder with only some fields filled in.
    EXPECT_EQ(parseLockRecord(GetParam().text), GetParam().holder);
}

// The accepted form is a name, exactly one space and a positive decimal pid, with or without a
// newline, and anything after the first newline is ignored. Every other case is refused: a second
// space, a tab, a zero, negative or signed pid, text after the digits, a carriage return, a pid
// too large for its type, control bytes in the name, a 65-character name, or a megabyte with no
// space in it.
INSTANTIATE_TEST_SUITE_P(
    Cases, LockRecords,
    ::testing::Values(RecordCase{"Plain", "kivo 4711\n", LockHolder{"kivo", 4711}},
                      RecordCase{"WithoutLineEnd", "kivo-cli 12", LockHolder{"kivo-cli", 12}},
                      RecordCase{"OnlyTheFirstLine", "kivo 12\ngarbage", LockHolder{"kivo", 12}},
                      RecordCase{"Empty", "", std::nullopt},
                      RecordCase{"NoPid", "kivo\n", std::nullopt},
                      RecordCase{"NoName", " 12\n", std::nullopt},
                      RecordCase{"TwoSpaces", "kivo  12\n", std::nullopt},
                      RecordCase{"SpaceInName", "ki vo 12\n", std::nullopt},
                      RecordCase{"TabNotSpace", "kivo\t12\n", std::nullopt},
                      RecordCase{"ZeroPid", "kivo 0\n", std::nullopt},
                      RecordCase{"NegativePid", "kivo -5\n", std::nullopt},
                      RecordCase{"SignedPid", "kivo +5\n", std::nullopt},
                      RecordCase{"TrailingText", "kivo 12x\n", std::nullopt},
                      RecordCase{"CarriageReturn", "kivo 12\r\n", std::nullopt},
                      RecordCase{"PidTooLarge", "kivo 99999999999999999999\n", std::nullopt},
                      RecordCase{"ControlBytesInName", std::string("ki\0\x1b[2J 12", 10),
                                 std::nullopt},
                      RecordCase{"NameTooLong", std::string(65, 'k') + " 12\n", std::nullopt},
                      RecordCase{"Huge", std::string(1 << 20, 'k'), std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LockRecord, WrittenRecordReadsBackTheSame)
{
    const LockHolder holder{"kivo-cli", 4711};
    // formatLockRecord and parseLockRecord must agree, so a record written by one program reads
    // back as the same name and pid in the next.
    EXPECT_EQ(parseLockRecord(formatLockRecord(holder)), holder);
}

// Forks a child that exits at once and reaps it with waitpid before returning, so the pid it gives
// belonged to a process that has certainly ended.
pid_t endedProcess()
{
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

TEST(PortInUseText, NamesOnlyAHolderThatStillRunsAsThatProgram)
{
    // portInUseText names the holder only when the pid still runs under the recorded program name.
    // Our own short name with our own pid gives the full text. No holder, an ended pid, or our pid
    // under the name "kivo" all give the same text naming no one.
    const LockHolder me{program_invocation_short_name, ::getpid()};
    EXPECT_EQ(portInUseText("/dev/ttyUSB0", me),
              "/dev/ttyUSB0 is in use by " + me.program + " (pid " + std::to_string(me.pid) + ").");
    const std::string unknown = "/dev/ttyUSB0 is in use by another program.";
    EXPECT_EQ(portInUseText("/dev/ttyUSB0", std::nullopt), unknown);
    EXPECT_EQ(portInUseText("/dev/ttyUSB0", LockHolder{"kivo", endedProcess()}), unknown);
    // A process id taken again by some other program after the holder ended.
    EXPECT_EQ(portInUseText("/dev/ttyUSB0", LockHolder{"kivo", ::getpid()}), unknown);
}

// A pseudo-terminal to lock, and a runtime folder of the test's own.
class PortLocking : public ::testing::Test {
protected:
    // Opens a pseudo-terminal master and keeps it open for the whole test, so its slave path in
    // `device` stays a real device. If any step fails, `device` stays empty.
    PortLocking() : master_(::posix_openpt(O_RDWR | O_NOCTTY))
    {
        if (master_ >= 0 && ::grantpt(master_) == 0 && ::unlockpt(master_) == 0)
            device = ::ptsname(master_);
    }
    ~PortLocking() override
    {
        if (master_ >= 0)
            ::close(master_);
    }

    std::filesystem::path recordOf(const std::string& port) const
    {
        // The record for a port lies in the runtime folder, which `runtime` points at `dir`. Its
        // name is hashed from the canonical port name, so different spellings of one port share a
        // single record.
        return dir.path() / "kivo" / (hashedFileName("port-", canonicalPortName(port)) + ".lock");
    }

    void makeFolder() const
    {
        // Tests that write a record by hand need the folder to exist first. runtimeFolder creates
        // it as a side effect of finding it.
        std::string error;
        ASSERT_FALSE(runtimeFolder(error).empty()) << error;
    }

    // Holds `port` as another program would: a lock on a descriptor of its own, no record.
    int holdAsAnotherProgram(const std::string& path) const
    {
        // O_NOCTTY keeps the device from becoming the test's controlling terminal. The exclusive
        // non-blocking flock is held until the caller closes the descriptor, and no record is
        // written, so PortLock can only report "another program".
        const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOCTTY | O_CLOEXEC, 0600);
        EXPECT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
        return fd;
    }

    TempDir dir;
    // Declared after `dir`, so the variable is set from a folder that already exists. Members are
    // destroyed in reverse order, so the variable is restored before the folder goes away.
    ScopedVariable runtime{"XDG_RUNTIME_DIR", dir.path().string()};
    std::string device;

private:
    int master_;
};

const std::string endpoint = "tcp:127.0.0.1:5000";

PortLock::Result lockPort(const std::string& port)
{
    // A TCP endpoint has no device file to lock, so it takes the endpoint path; any other port is
    // locked as a device.
    return port == endpoint ? PortLock::lockEndpoint(port) : PortLock::lockDevice(port);
}

TEST_F(PortLocking, SecondHolderIsToldWhoHasThePortUntilItIsLetGo)
{
    // Both locks are taken inside one process, so the refusal can only come from PortLock itself.
    // The message names this program and pid because the first lock's record holds them.
    for (const std::string& port : {device, endpoint}) {
        SCOPED_TRACE(port);
        PortLock::Result first = lockPort(port);
        ASSERT_EQ(first.outcome, PortLock::Outcome::locked) << first.error;
        const PortLock::Result second = lockPort(port);
        EXPECT_EQ(second.outcome, PortLock::Outcome::inUse);
        EXPECT_EQ(second.error, port + " is in use by " + program_invocation_short_name + " (pid " +
                                    std::to_string(::getpid()) + ").");
        first.lock.release();
        // After the first lock is let go its record is left empty rather than holding a stale
        // holder, and the port can be locked again at once.
        EXPECT_EQ(std::filesystem::file_size(recordOf(port)), 0u) << "the record goes with it";
        EXPECT_EQ(lockPort(port).outcome, PortLock::Outcome::locked);
    }
}

TEST_F(PortLocking, TerminalProgramsLockIsHonoured)
{
    // A lock taken by a program that writes no record still refuses us, with the message that
    // names no one. Closing that program's descriptor frees the port.
    const int other = holdAsAnotherProgram(device);
    const PortLock::Result refused = PortLock::lockDevice(device);
    EXPECT_EQ(refused.outcome, PortLock::Outcome::inUse);
    EXPECT_EQ(refused.error, device + " is in use by another program.");
    ::close(other);
    EXPECT_EQ(PortLock::lockDevice(device).outcome, PortLock::Outcome::locked);
}

TEST_F(PortLocking, HostileRecordStillGivesAClearMessage)
{
    makeFolder();
    // Three bad records: bytes that are not text, 4 MiB of one letter, and an empty file. Each is
    // tried while another descriptor holds the lock.
    for (const std::string& record :
         {std::string("\x01\xff garbage\n"), std::string(4 << 20, 'k'), std::string()}) {
        dir.write("kivo/" + recordOf(device).filename().string(), record);
        const int other = holdAsAnotherProgram(device);
        const PortLock::Result refused = PortLock::lockDevice(device);
        EXPECT_EQ(refused.error, device + " is in use by another program.");
        ::close(other);
    }
}

TEST_F(PortLocking, StaleRecordNeverKeepsAnyoneOut)
{
    makeFolder();
    // A holder that died mid-write, or one that still runs but let the port go.
    for (const LockHolder& holder : {LockHolder{"kivo", endedProcess()}, LockHolder{"init", 1}}) {
        dir.write("kivo/" + recordOf(device).filename().string(), formatLockRecord(holder));
        PortLock::Result taken = PortLock::lockDevice(device);
        EXPECT_EQ(taken.outcome, PortLock::Outcome::locked) << taken.error;
    }
}

TEST_F(PortLocking, OpenerRefusesAPortInUseAndSaysNothingToIt)
{
    LinkOpener opener;
    // The opener takes the lock before its link, and its result keeps both the lock and the link.
    LinkOpener::Result first = opener.open(device, SerialSettings{});
    ASSERT_TRUE(first.link) << first.error;
    const LinkOpener::Result second = opener.open(device, SerialSettings{});
    // The second open gives no link, sets portInUse, and begins its error with the same wording as
    // portInUseText.
    EXPECT_FALSE(second.link);
    EXPECT_TRUE(second.portInUse);
    EXPECT_THAT(second.error, StartsWith(device + " is in use by "));
    // Closing the link and letting its lock go frees the port for the next open.
    first.link->close();
    first.lock.release();
    EXPECT_TRUE(opener.open(device, SerialSettings{}).link);
}

TEST_F(PortLocking, MissingDeviceIsExplainedByTheLink)
{
    // A missing device is not a port in use. The reason given is the link's own open failure.
    const LinkOpener::Result missing = LinkOpener().open("/dev/ttyNOSUCH9", SerialSettings{});
    EXPECT_FALSE(missing.portInUse);
    EXPECT_THAT(missing.error, HasSubstr("no such device"));
}

TEST_F(PortLocking, FolderNotOfTheUsersOwnIsRefused)
{
    const std::filesystem::path folder = dir.path() / "kivo";
    // A symlink to /tmp in place of the folder is refused. Following it would put records in a
    // folder shared by every user.
    std::filesystem::create_directory_symlink("/tmp", folder);
    const PortLock::Result viaLink = PortLock::lockEndpoint(endpoint);
    EXPECT_EQ(viaLink.outcome, PortLock::Outcome::refused);
    EXPECT_THAT(viaLink.error, HasSubstr("it is not a folder"));
    // Removing the symlink removes only the link itself and leaves /tmp alone.
    std::filesystem::remove(folder);
    // The half before this check still runs and counts when the test is skipped.
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can give a folder to another user";
    std::filesystem::create_directory(folder);
    // Giving the folder to another user needs root. 4242 is only an owner that is not the test's
    // own.
    ASSERT_EQ(::chown(folder.c_str(), 4242, 4242), 0);
    const PortLock::Result foreign = PortLock::lockDevice(device);
    EXPECT_EQ(foreign.outcome, PortLock::Outcome::refused);
    EXPECT_EQ(foreign.error, "Cannot use the folder " + folder.string() +
                                 ": it belongs to another user. Remove it, or set "
                                 "XDG_RUNTIME_DIR to a folder of your own.");
}

TEST_F(PortLocking, FolderOpenToOthersIsShutAndWithoutARuntimeDirOneOfOurOwnIsUsed)
{
    std::filesystem::create_directory(dir.path() / "kivo");
    ::chmod((dir.path() / "kivo").c_str(), 0777);
    std::string error;
    EXPECT_EQ(runtimeFolder(error), (dir.path() / "kivo").string()) << error;
    struct stat status {};
    ::stat((dir.path() / "kivo").c_str(), &status);
    EXPECT_EQ(status.st_mode & 0777, 0700u);

    // With XDG_RUNTIME_DIR unset, the folder falls back to TMPDIR, with the effective uid in its
    // name, so users sharing that folder each get their own.
    const ScopedVariable noRuntime("XDG_RUNTIME_DIR", std::nullopt);
    const ScopedVariable temporary("TMPDIR", dir.path().string());
    EXPECT_EQ(runtimeFolder(error),
              (dir.path() / ("kivo-" + std::to_string(::geteuid()))).string());
}

} // namespace
} // namespace kivo::test
