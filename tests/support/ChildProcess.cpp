// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/ChildProcess.h"

#include "tests/support/TempDir.h"

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace kivo::test {

// After the fork the parent keeps the child's pid and returns; on a failed fork pid_ stays
// negative and every method does nothing. Only the child, where pid_ is 0, goes on to exec.
ChildProcess::ChildProcess(const std::string& program, const std::vector<std::string>& args,
                           const std::string& stdoutPath, const std::string& stderrPath)
{
    pid_ = ::fork();
    if (pid_ != 0)
        return;
    // execv wants a null-ended array of char pointers with the program as the first entry; it does
    // not change the strings, so casting away const is enough.
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& arg : args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    // Standard input comes from /dev/null so the child never waits on input; output files are
    // created or emptied, readable by the owner only.
    const int in = ::open("/dev/null", O_RDONLY);
    const int out = ::open(stdoutPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int err = ::open(stderrPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ::dup2(in, STDIN_FILENO);
    ::dup2(out, STDOUT_FILENO);
    ::dup2(err, STDERR_FILENO);
    ::execv(program.c_str(), argv.data());
    ::_exit(127);
}

ChildProcess::~ChildProcess()
{
    // Only a child whose status was never collected is killed and reaped, so none is left behind
    // as a zombie.
    if (pid_ > 0 && !status_) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
}

std::optional<int> ChildProcess::waitFor(int timeoutMs)
{
    // Polls every 10 ms without blocking; `waited` counts only the sleeps. With 25 ms it checks at
    // 0, 10, 20 and 30, then gives up; with 0 it checks once. Once the status is held, later calls
    // return it at once.
    for (int waited = 0; !status_ && pid_ > 0; waited += 10) {
        int status = 0;
        if (::waitpid(pid_, &status, WNOHANG) == pid_)
            status_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        else if (waited >= timeoutMs)
            break;
        else
            ::usleep(10'000);
    }
    return status_;
}

std::optional<int> ChildProcess::stop(int signal)
{
    // No signal goes to a program that has already ended; either way the wait is up to ten
    // seconds.
    if (pid_ > 0 && !status_)
        ::kill(pid_, signal);
    return waitFor(10'000);
}

bool ChildProcess::kill()
{
    // waitFor(0) collects an exit that already happened, which counts as not cut short.
    if (pid_ <= 0 || waitFor(0))
        return false;
    ::kill(pid_, SIGKILL);
    int status = 0;
    ::waitpid(pid_, &status, 0);
    status_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    // True only when SIGKILL itself ended the program.
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

ProgramRun runProgram(const std::string& program, const std::vector<std::string>& args,
                      int timeoutMs)
{
    const TempDir dir;
    ProgramRun run;
    {
        // The child lives in its own scope so that, on a timeout, its destructor kills and reaps
        // it before the files are read; the status is then -1.
        ChildProcess child(program, args, dir.file("out").string(), dir.file("err").string());
        run.status = child.waitFor(timeoutMs).value_or(-1);
    }
    run.out = dir.read("out");
    run.err = dir.read("err");
    return run;
}

bool waitUntil(const std::function<bool()>& done, int timeoutMs)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!done() && std::chrono::steady_clock::now() < end)
        ::usleep(10'000);
    // Asked once more after the loop, so a condition that came true right at the deadline still
    // counts.
    return done();
}

bool waitForPath(const std::string& path)
{
    // Uses the default five-second wait.
    return waitUntil([&] { return std::filesystem::exists(path); });
}

std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream stream(text);
    // getline drops each line feed; a last line without one still counts, a final line feed adds
    // no empty line, and carriage returns are kept.
    for (std::string line; std::getline(stream, line);)
        lines.push_back(line);
    return lines;
}

} // namespace kivo::test
