// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/link/TrafficTrace.h"

#include "core/app/CNumbers.h"
#include "core/app/Text.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace kivo {

namespace {

constexpr const char* standardErrorPath = "-";

// Standard error through a descriptor of the trace's own: closing the trace leaves the
// program's standard error open. Each line is flushed whole before the program goes on, so
// its messages fall between the trace's lines, never inside one.
std::FILE* openStandardError()
{
    const int descriptor = ::dup(STDERR_FILENO);
    if (descriptor < 0)
        return nullptr;
    std::FILE* file = ::fdopen(descriptor, "w");
    if (!file)
        ::close(descriptor);
    return file;
}

} // namespace

bool TrafficTrace::start(const std::string& path, std::string& error)
{
    const bool toStandardError = path == standardErrorPath;
    const std::string target = toStandardError ? "to standard error" : path;
    std::FILE* file = toStandardError ? openStandardError() : std::fopen(path.c_str(), "w");
    if (!file) {
        error = "cannot write the traffic trace " + target + ": " + std::strerror(errno);
        return false;
    }
    file_.reset(file);
    path_ = path;
    target_ = target;
    failure_.clear();
    return true;
}

void TrafficTrace::stop()
{
    file_.reset();
    path_.clear();
}

void TrafficTrace::record(Direction direction, std::string_view bytes)
{
    if (!bytes.empty())
        writeLine(direction == Direction::toDevice ? ">" : "<", escapeBytes(bytes));
}

void TrafficTrace::note(std::string_view text) { writeLine("#", text); }

void TrafficTrace::writeLine(std::string_view mark, std::string_view text)
{
    if (!file_)
        return;
    const std::chrono::duration<double, std::milli> elapsed =
        std::chrono::steady_clock::now() - origin_;
    const std::string line =
        formatFixed(elapsed.count(), 3) + " " + std::string(mark) + " " + std::string(text) + "\n";
    if (std::fputs(line.c_str(), file_.get()) < 0 || std::fflush(file_.get()) != 0)
        fail();
}

void TrafficTrace::fail()
{
    failure_ = "cannot write the traffic trace " + target_ + ": " + std::strerror(errno) +
               "; the trace stops here";
    stop();
    if (failureHandler_)
        failureHandler_(failure_);
}

} // namespace kivo
