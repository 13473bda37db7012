// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/CommandLog.h"

#include "sim/TextFormat.h"

#include "core/app/Text.h"

#include <cerrno>
#include <cstring>

namespace kivo::sim {

std::unique_ptr<CommandLog> CommandLog::open(const std::string& path, std::string& error)
{
    // Mode "w" empties a file that already exists.
    std::FILE* file = std::fopen(path.c_str(), "w");
    if (file == nullptr) {
        error = "cannot create " + path + ": " + std::strerror(errno);
        return nullptr;
    }
    // The constructor is private, so make_unique cannot reach it.
    return std::unique_ptr<CommandLog>(new CommandLog(file));
}

CommandLog::CommandLog(std::FILE* file) : file_(file), start_(std::chrono::steady_clock::now()) {}

void CommandLog::record(std::string_view bytes)
{
    // Milliseconds since the log was opened: 1.5 s in, the line starts "1500 ".
    const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - start_);
    const std::string line = entry(static_cast<long>(elapsed.count()), bytes) + "\n";
    std::fwrite(line.data(), 1, line.size(), file_.get());
    // Flushed after each line, so the file holds every command received so far even if the process
    // ends abruptly.
    std::fflush(file_.get());
}

std::string CommandLog::entry(long milliseconds, std::string_view bytes)
{
    return formatText("%ld ", milliseconds) + escapeBytes(bytes);
}

} // namespace kivo::sim
