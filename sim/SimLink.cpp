// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/SimLink.h"

#include <algorithm>
#include <utility>

namespace kivo::sim {

// The device is built once from the options and lives as long as the link.
SimLink::SimLink(QuadrixOptions options) : device_(std::move(options)) {}

// Only queues the bytes; the device sees them at the next read. The whole length is reported as
// written, and -1 after close.
long SimLink::write(std::string_view bytes)
{
    if (!open_)
        return -1;
    input_ += bytes;
    return static_cast<long>(bytes.size());
}

long SimLink::read(std::span<char> buffer)
{
    if (!open_)
        return -1;
    // The exchange hands the queued input to the device in one piece and leaves input_ empty, so
    // each byte is received once; the answers go after any output not yet read.
    if (!input_.empty()) {
        device_.receive(std::exchange(input_, std::string()));
        output_ += device_.takeOutput();
    }
    const std::size_t count = std::min(buffer.size(), output_.size());
    std::copy_n(output_.begin(), count, buffer.begin());
    output_.erase(0, count);
    return static_cast<long>(count);
}

std::string SimLink::errorText() const
{
    return open_ ? std::string() : "the simulated Quadrix was closed";
}

std::size_t SimLink::purgeReceive()
{
    const std::size_t dropped = output_.size();
    output_.clear();
    return dropped;
}

void SimLink::close()
{
    // From here on read and write return -1 and errorText is no longer empty.
    open_ = false;
    input_.clear();
    output_.clear();
}

} // namespace kivo::sim
