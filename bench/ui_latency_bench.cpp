// SPDX-License-Identifier: GPL-3.0-or-later
// Measures how late the panel's event loop answers while the device is busy: a 5 ms timer runs
// through the start-up bring-up against quadrix-sim on a pseudo-terminal at 9600 baud (or the
// rate given), and each tick's delay beyond its 5 ms is a sample. A late tick is a late repaint,
// a late click, a late Alt+Shift. Goal: 99th percentile at most 16 ms, one frame.
#include "cli/ConsolePrompter.h"
#include "cli/HeadlessSeams.h"
#include "core/link/LinkOpener.h"
#include "core/panel/LineOwner.h"
#include "core/settings/Profile.h"
#include "gui/app/QtBusyHandler.h"
#include "gui/app/QtClock.h"
#include "gui/app/QtFrontThread.h"
#include "gui/app/QtKeyState.h"
#include "gui/panel/MainWindow.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TempDir.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace kivo::bench {
namespace {

constexpr int tickMs = 5;

struct Figures {
    std::vector<double> lateMs; // one per tick
    double bringUpMs = 0;
};

double percentile(std::vector<double> samples, int percent)
{
    if (samples.empty())
        return 0;
    std::sort(samples.begin(), samples.end());
    return samples[(samples.size() - 1) * static_cast<std::size_t>(percent) / 100];
}

// Brings the panel up once with the ticking timer running; false when the device was not
// reached.
bool measure(const std::string& simPath, int baud, Figures& figures)
{
    const test::TempDir dir;
    const std::string link = dir.file("quadrix").string();
    test::ChildProcess simulator(simPath, {"--pty", link, "--baud", std::to_string(baud)});
    Profile(dir.file("Kivo.ini")).writeString("SERIALPORT", "baudrate", std::to_string(baud));
    if (!test::waitForPath(link)) {
        std::fprintf(stderr, "quadrix-sim made no pseudo-terminal at %s\n", link.c_str());
        return false;
    }

    gui::QtBusyHandler busy;
    gui::QtClock clock(busy);
    gui::QtKeyState keys;
    cli::ConsolePrompter prompter;
    cli::ExitWithStatus processExit(1);
    const LinkOpener opener;
    gui::QtFrontThread front;
    LineOwner owner(front);
    gui::MainWindow window({dir.file("Kivo.ini"), link, dir.file("Kivolog.txt").string()},
                           {clock, keys, prompter, processExit, busy}, opener, owner);
    window.startupTimer().stop(); // started below, with the clock running
    window.show();

    QTimer ticker;
    ticker.setTimerType(Qt::PreciseTimer);
    ticker.setInterval(tickMs);
    QElapsedTimer sinceTick;
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        figures.lateMs.push_back(std::max(0.0, sinceTick.nsecsElapsed() / 1e6 - tickMs));
        sinceTick.start();
    });
    bool reached = false;
    QElapsedTimer bringUp;
    QObject::connect(&window, &gui::MainWindow::requestFinished, [&] {
        ticker.stop();
        figures.bringUpMs = static_cast<double>(bringUp.elapsed());
        reached = window.session().app().linkEstablished;
        QApplication::quit(); // closes the window, which shuts the panel down
    });
    QTimer::singleShot(0, [&] {
        bringUp.start();
        sinceTick.start();
        ticker.start();
        window.startUp();
    });
    QApplication::exec();
    if (!reached)
        std::fprintf(stderr, "the device did not answer on %s\n", link.c_str());
    return reached;
}

int run(int argc, char** argv)
{
    int baud = 9600;
    if (argc == 3 && std::string(argv[1]) == "--baud")
        baud = std::atoi(argv[2]);
    else if (argc != 1) {
        std::fprintf(stderr, "usage: ui-latency-bench [--baud N]\n");
        return 2;
    }
    Figures figures;
    if (!measure(QUADRIX_SIM_PATH, baud, figures))
        return 1;
    std::printf("ticks=%zu bringup_ms=%.0f max_ms=%.1f\n", figures.lateMs.size(), figures.bringUpMs,
                percentile(figures.lateMs, 100));
    std::printf("ui-latency baud=%d p50_ms=%.1f p99_ms=%.1f\n", baud,
                percentile(figures.lateMs, 50), percentile(figures.lateMs, 99));
    return 0;
}

} // namespace
} // namespace kivo::bench

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    return kivo::bench::run(argc, argv);
}
