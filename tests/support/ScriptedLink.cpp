// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/ScriptedLink.h"

#include <algorithm>
#include <utility>

namespace kivo::test {

void ScriptedLink::queueSilence(int reads)
{
    // Each empty chunk is one read that returns 0 bytes.
    for (int i = 0; i < reads; ++i)
        queue({});
}

std::size_t ScriptedLink::purgeReceive()
{
    ++purges;
    // Empties `arrivedUnread` and returns how many bytes it held.
    return std::exchange(arrivedUnread, {}).size();
}

long ScriptedLink::write(std::string_view bytes)
{
    // With no writes left a write fails unrecorded; a positive count falls by one per write, and
    // -1 never runs out.
    if (writesLeft_ == 0) {
        error_ = "scripted write failure";
        return -1;
    }
    if (writesLeft_ > 0)
        --writesLeft_;
    writes.emplace_back(bytes);
    // The hook is cleared before it runs, so it fires once; what it queues is read before the
    // standing answer queued next.
    if (atNextWrite)
        std::exchange(atNextWrite, nullptr)();
    if (!answer_.empty())
        queue(answer_);
    return static_cast<long>(bytes.size());
}

long ScriptedLink::read(std::span<char> buffer)
{
    ++reads;
    // Runs before the script is looked at, so what it queues is read by this very read.
    if (atNextRead)
        std::exchange(atNextRead, nullptr)();
    if (chunks_.empty())
        return 0;
    Chunk& next = chunks_.front();
    // A failure chunk is used up by the one read it fails.
    if (next.fails) {
        chunks_.pop_front();
        error_ = "scripted read failure";
        return -1;
    }
    // A chunk longer than the buffer is handed out over several reads, as a port would.
    const std::size_t n = std::min(buffer.size(), next.bytes.size());
    // A 10-byte chunk read into a 4-byte buffer comes out as 4, 4 and 2 bytes.
    std::copy_n(next.bytes.begin(), n, buffer.begin());
    next.bytes.erase(0, n);
    if (next.bytes.empty())
        chunks_.pop_front();
    return static_cast<long>(n);
}

} // namespace kivo::test
