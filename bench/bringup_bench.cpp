// SPDX-License-Identifier: GPL-3.0-or-later
// Measures the start-up bring-up against quadrix-sim on a pseudo-terminal paced at a baud rate
// and thinking for a latency before each answer, beside its floor: every byte both ways at the
// line's rate plus the latency of each command. One row per run, then a summary line per run;
// the goal is a ratio of 1.25 or less.

#include "cli/ConsolePrompter.h"
#include "cli/HeadlessSeams.h"
#include "core/app/BusyHandler.h"
#include "core/app/PanelPages.h"
#include "core/app/ProgressSink.h"
#include "core/app/SteadyClock.h"
#include "core/link/LinkOpener.h"
#include "core/panel/PanelSession.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TempDir.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

namespace kivo::bench {
namespace {

// Real time, with the pauses the panel asked for added up.
class MeteredClock final : public Clock {
public:
    // Reads the real clock unchanged, so time spent in the panel's pauses still shows in the
    // measured duration.
    std::int64_t nowMs() const override { return clock_.nowMs(); }
    // Adds each requested pause before sleeping it, so pausedMs is the total the panel asked to
    // wait, however long the sleeps really took.
    void sleepMs(int ms) override
    {
        pausedMs += ms;
        clock_.sleepMs(ms);
    }
    // Read by measure once the bring-up returns; each run builds its own clock, so the total
    // starts at zero.
    std::int64_t pausedMs = 0;

private:
    SteadyClock clock_;
};

// Counts the bytes the device sent, on their way to the panel.
class CountingLink final : public Link {
public:
    explicit CountingLink(std::unique_ptr<Link> inner) : inner_(std::move(inner)) {}
    // Only a write that reports bytes counts, and each such call counts as one command, which
    // floorMs charges one device latency; a zero or failing write leaves all three counters
    // unchanged.
    long write(std::string_view bytes) override
    {
        const long written = inner_->write(bytes);
        bytesWritten += written > 0 ? written : 0;
        writes += written > 0 ? 1 : 0;
        return written;
    }
    // A read returning zero or less adds nothing to bytesRead.
    long read(std::span<char> buffer) override
    {
        const long got = inner_->read(buffer);
        bytesRead += got > 0 ? got : 0;
        return got;
    }
    // The remaining calls pass straight through, so the panel sees the inner link's pacing and
    // timeouts.
    std::size_t purgeReceive() override { return inner_->purgeReceive(); }
    int pauseMs() const override { return inner_->pauseMs(); }
    void close() override { inner_->close(); }
    std::string errorText() const override { return inner_->errorText(); }
    int readTimeoutMs() const override { return inner_->readTimeoutMs(); }
    long bytesWritten = 0;
    long bytesRead = 0;
    long writes = 0;

private:
    std::unique_ptr<Link> inner_;
};

// One run's measurements, copied out of the clock and the counting link before the panel shuts
// down.
struct Figures {
    double durationMs = 0;
    double pausedMs = 0;
    long bytesWritten = 0;
    long bytesRead = 0;
    long writes = 0;
};

// What a bring-up cannot beat: every byte both ways at the line's rate, and the device's
// thinking time before each answer.
double floorMs(const Figures& f, std::uint32_t baud, int latencyMs)
{
    // Ten bit times per byte: 10,000 / baud is one byte's milliseconds. At 9600 baud, 960 bytes
    // take 1000 ms; with 40 commands at 5 ms latency the floor is 1200 ms.
    return static_cast<double>(f.bytesWritten + f.bytesRead) * 10'000.0 / baud +
           static_cast<double>(f.writes) * latencyMs;
}

bool measure(const std::string& simPath, std::uint32_t baud, int latencyMs,
             const std::optional<ReadTimeouts>& timeouts, Figures& figures)
{
    const test::TempDir dir;
    const std::string link = dir.file("quadrix").string();
    // The simulator paces and delays at the same baud and latency that floorMs later charges.
    test::ChildProcess simulator(simPath, {"--pty", link, "--baud", std::to_string(baud),
                                           "--latency", std::to_string(latencyMs)});
    {
        // The Profile lives only in this block and is gone before the session is built on the same
        // ini file, into which it writes this run's baud rate.
        Profile(dir.file("Kivo.ini")).writeString("SERIALPORT", "baudrate", std::to_string(baud));
    }
    MeteredClock clock;
    cli::NoKeysHeld keys;
    cli::ConsolePrompter prompter;
    cli::ExitWithStatus exit(1);
    BusyHandler busy;
    PanelPages pages;
    ProgressSink progress;
    PanelSession session({dir.file("Kivo.ini"), link, dir.file("Kivolog.txt").string()},
                         {clock, keys, prompter, exit, busy, pages, progress});
    LinkOpener opener;
    if (timeouts)
        opener.overrideReadTimeouts(*timeouts);
    std::string error;
    // The link is opened only once the simulator's path exists; if either step fails the run ends
    // with false and no figures.
    if (!test::waitForPath(link) || !session.openLink(opener, error)) {
        std::fprintf(stderr, "cannot reach quadrix-sim: %s\n", error.c_str());
        return false;
    }
    // The counter wraps the link only after it is open, so the opening traffic stays out of the
    // counts; counter stays valid while serialHandle owns the wrapper, and is read before
    // shutdown.
    PanelApp& app = session.app();
    auto counting = std::make_unique<CountingLink>(std::move(app.serialHandle));
    const CountingLink& counter = *counting;
    app.serialHandle = std::move(counting);

    // Only the bring-up is timed: opening the port and starting the simulator fall outside.
    const auto start = std::chrono::steady_clock::now();
    session.bringUp().reset(true);
    const auto end = std::chrono::steady_clock::now();

    figures.durationMs = std::chrono::duration<double, std::milli>(end - start).count();
    figures.pausedMs = static_cast<double>(clock.pausedMs);
    figures.bytesWritten = counter.bytesWritten;
    figures.bytesRead = counter.bytesRead;
    figures.writes = counter.writes;
    app.shutdown();
    simulator.stop();
    return true;
}

// Options come in name-value pairs; a lone trailing argument is never read. Giving one read
// timeout fills the other from an earlier option or from 1 ms between bytes and 10 ms for the
// first: --first-byte-ms 50 alone gives {50, 1}.
int run(int argc, char** argv)
{
    std::string simPath = QUADRIX_SIM_PATH;
    std::optional<ReadTimeouts> timeouts;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        const int value = std::atoi(argv[i + 1]);
        if (option == "--sim")
            simPath = argv[i + 1];
        else if (option == "--first-byte-ms")
            timeouts = ReadTimeouts{value, timeouts ? timeouts->interByteMs : 1};
        else if (option == "--inter-byte-ms")
            timeouts = ReadTimeouts{timeouts ? timeouts->firstByteMs : 10, value};
        else {
            std::fprintf(
                stderr,
                "usage: bringup-bench [--sim PATH] [--first-byte-ms N] [--inter-byte-ms N]\n");
            return 2;
        }
    }
    std::printf("%8s %8s %12s %10s %10s %10s %8s %10s\n", "baud", "latency", "bring-up ms",
                "pauses ms", "bytes out", "bytes in", "commands", "floor ms");
    std::vector<std::string> summary;
    // Four runs: 9600 and 115200 baud, each with no device latency and with 5 ms.
    for (const std::uint32_t baud : {9600u, 115200u}) {
        for (const int latencyMs : {0, 5}) {
            Figures f;
            // A run that cannot reach the simulator ends the program with 1, after the rows
            // already printed but before any summary.
            if (!measure(simPath, baud, latencyMs, timeouts, f))
                return 1;
            // The ratio is measured time over this floor: 1.25 on a 1200 ms floor allows 1500 ms.
            const double floor = floorMs(f, baud, latencyMs);
            std::printf("%8u %8d %12.0f %10.0f %10ld %10ld %8ld %10.0f\n", baud, latencyMs,
                        f.durationMs, f.pausedMs, f.bytesWritten, f.bytesRead, f.writes, floor);
            char line[128];
            std::snprintf(line, sizeof line,
                          "bringup baud=%u latency=%d ms=%.0f floor=%.0f ratio=%.2f", baud,
                          latencyMs, f.durationMs, floor, f.durationMs / floor);
            summary.push_back(line);
        }
    }
    for (const std::string& line : summary)
        std::printf("%s\n", line.c_str());
    return 0;
}

} // namespace
} // namespace kivo::bench

int main(int argc, char** argv) { return kivo::bench::run(argc, argv); }
