// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/fuzz/FuzzCheck.h"

#include "core/share/ShareFrames.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

using kivo::fuzz::check;

// The bytes are what a program of the user's wrote to a line's owner. Every frame taken is
// what its own bytes encode, in order; a request put together from them encodes to a stream
// that reads back as the same request; a broken stream yields nothing after its fault.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    kivo::FrameReader reader(64);
    kivo::RequestAssembler assembler;
    // Fed in two pieces, as a socket may cut them.
    reader.feed(bytes.substr(0, size / 2));
    std::string consumed;
    bool taking = true;
    const auto drain = [&] {
        while (const auto frame = reader.next()) {
            check(frame->payload.size() <= 64, "no frame beyond the limit");
            consumed += kivo::encodeFrame(frame->tag, frame->payload);
            taking = taking && assembler.take(*frame);
        }
    };
    drain();
    reader.feed(bytes.substr(size / 2));
    drain();
    check(bytes.starts_with(consumed), "frames are what their bytes say, in order");
    if (!reader.error().empty())
        check(!reader.next(), "a broken stream stays broken");
    if (taking && assembler.whole()) {
        kivo::FrameReader again(1 << 20);
        again.feed(kivo::encodeRequest(assembler.request()));
        kivo::RequestAssembler copy;
        while (const auto frame = again.next())
            check(copy.take(*frame), "an encoded request reads back");
        check(copy.whole() && copy.request().words == assembler.request().words &&
                  copy.request().iniFile == assembler.request().iniFile &&
                  copy.request().input == assembler.request().input,
              "an encoded request reads back the same");
    }
    return 0;
}
