// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/link/RuntimeFolder.h"

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace kivo {
namespace {

std::string folderPath()
{
    // The base directory standard asks for an absolute path; anything else is ignored.
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && runtime[0] == '/')
        return std::string(runtime) + "/kivo";
    const char* temporary = std::getenv("TMPDIR");
    const std::string base = temporary && temporary[0] == '/' ? temporary : "/tmp";
    return base + "/kivo-" + std::to_string(::geteuid());
}

// Why `folder`, which exists, must not be used; empty when it is this user's own folder.
std::string whyNotOurs(const std::string& folder)
{
    struct stat status {};
    if (::lstat(folder.c_str(), &status) != 0)
        return std::string("cannot look at it: ") + std::strerror(errno);
    if (!S_ISDIR(status.st_mode))
        return "it is not a folder";
    if (status.st_uid != ::geteuid())
        return "it belongs to another user";
    // Ours, but open to others: shut it rather than refuse it.
    if ((status.st_mode & 077) != 0 && ::chmod(folder.c_str(), 0700) != 0)
        return std::string("others may enter it and it cannot be shut: ") + std::strerror(errno);
    return {};
}

} // namespace

std::string runtimeFolder(std::string& error)
{
    const std::string folder = folderPath();
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
        error = "Cannot make the folder " + folder + ": " + std::strerror(errno) + ".";
        return {};
    }
    if (const std::string why = whyNotOurs(folder); !why.empty()) {
        error = "Cannot use the folder " + folder + ": " + why +
                ". Remove it, or set XDG_RUNTIME_DIR to a folder of your own.";
        return {};
    }
    return folder;
}

std::string hashedFileName(std::string_view prefix, std::string_view key)
{
    // FNV-1a: stable across runs and builds, unlike std::hash.
    std::uint64_t hash = 14695981039346656037ull;
    for (const char c : key) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    constexpr const char* digits = "0123456789abcdef";
    std::string name(prefix);
    for (int shift = 60; shift >= 0; shift -= 4)
        name += digits[(hash >> shift) & 0xf];
    return name;
}

std::string canonicalPortName(const std::string& port)
{
    // Only a path names a device: "sim" or "tcp:HOST:PORT" never mean a file of that name.
    if (port.find('/') == std::string::npos)
        return port;
    std::error_code ec;
    const std::filesystem::path device = std::filesystem::canonical(port, ec);
    return ec ? port : device.string();
}

} // namespace kivo
