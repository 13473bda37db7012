// SPDX-License-Identifier: GPL-3.0-or-later
// Runs handed to a line's owner and their replies keep every byte across the socket, and a
// stream that is not ours is refused before it can cost anything.
#include "core/share/ShareFrames.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace kivo::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Drains frames until next() yields nothing, whether because bytes ran out or because the stream
// broke.
std::vector<Frame> readAll(FrameReader& reader)
{
    std::vector<Frame> frames;
    while (std::optional<Frame> frame = reader.next())
        frames.push_back(std::move(*frame));
    return frames;
}

MATCHER_P2(IsFrame, tag, payload, "") { return arg.tag == tag && arg.payload == payload; }

TEST(ShareFrames, RequestKeepsEveryByteWhicheverWayTheBytesArriveCut)
{
    // The third word holds a NUL, a colon and a newline (built with length 5 so the NUL survives),
    // the fourth word is empty, and the input carries CRLF, so framing cannot rely on separators.
    const ShareRequest sent{{"send", "wsr 3", std::string("a\0:b\n", 5), ""},
                            "/home/op/Kivo.ini",
                            std::string("wsr 1\r\nw1 on\n")};
    const std::string bytes = encodeRequest(sent);
    // Each cut size gets a fresh reader and assembler. Feeding 1 byte, 3 bytes or everything at
    // once must give the same request.
    for (const std::size_t piece : {std::size_t{1}, std::size_t{3}, bytes.size()}) {
        FrameReader reader(largestRequestFrame);
        RequestAssembler assembler;
        for (std::size_t at = 0; at < bytes.size(); at += piece) {
            reader.feed(std::string_view(bytes).substr(at, piece));
            while (std::optional<Frame> frame = reader.next())
                ASSERT_TRUE(assembler.take(std::move(*frame))) << assembler.error();
        }
        ASSERT_TRUE(assembler.whole()) << "cut every " << piece;
        EXPECT_EQ(assembler.request().words, sent.words);
        EXPECT_EQ(assembler.request().iniFile, sent.iniFile);
        EXPECT_EQ(assembler.request().input, sent.input);
        // After the whole request no bytes of an unfinished frame may remain.
        EXPECT_FALSE(reader.partial());
    }
}

TEST(ShareFrames, ReplyFramesComeOutInTheOrderWritten)
{
    FrameReader reader(largestReplyFrame);
    // The empty `out` frame must come through as a frame of its own, in its place.
    reader.feed(encodeFrame(FrameTag::out, "window 1: 0 0 512 384\n") +
                encodeFrame(FrameTag::err, "kivo-cli: refused\n") + encodeFrame(FrameTag::out, "") +
                encodeFrame(FrameTag::status, "1"));
    EXPECT_THAT(readAll(reader),
                ElementsAre(IsFrame(FrameTag::out, "window 1: 0 0 512 384\n"),
                            IsFrame(FrameTag::err, "kivo-cli: refused\n"),
                            IsFrame(FrameTag::out, ""), IsFrame(FrameTag::status, "1")));
    EXPECT_TRUE(reader.error().empty());
}

struct BrokenCase {
    const char* name;
    std::string bytes;
    const char* why;
};

class BrokenStreams : public ::testing::TestWithParam<BrokenCase> {};

// A broken stream stays broken: a frame that looks right after the fault is never taken.
TEST_P(BrokenStreams, AreRefusedForGood)
{
    // A 16-byte limit makes "w17:" one byte too long.
    FrameReader reader(16);
    reader.feed(GetParam().bytes);
    EXPECT_THAT(readAll(reader), ::testing::IsEmpty());
    EXPECT_THAT(reader.error(), HasSubstr(GetParam().why));
    // A well-formed frame fed after the fault must still not come out.
    reader.feed(encodeFrame(FrameTag::word, "status"));
    EXPECT_FALSE(reader.next());
}

// A length must be plain decimal digits ended by a colon: no sign, no leading zero, not empty.
// Eleven digits without a colon are refused rather than waited on. The NUL case is built with
// length 6 so the leading NUL is not lost.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenStreams,
    ::testing::Values(BrokenCase{"UnknownTag", "z3:abc", "unknown kind"},
                      BrokenCase{"LengthNotANumber", "w1x:abc", "not a number"},
                      BrokenCase{"SignedLength", "w+3:abc", "not a number"},
                      BrokenCase{"LeadingZero", "w03:abc", "not a number"},
                      BrokenCase{"ZeroWrittenTwice", ".00:", "not a number"},
                      BrokenCase{"NoLength", "w:abc", "not a number"},
                      BrokenCase{"EndlessDigitsWithoutColon", "w12345678901", "not a number"},
                      BrokenCase{"LengthBeyondTheLimit", "w17:", "longer than 16 bytes"},
                      BrokenCase{"NulAsTag",
                                 std::string("\0"
                                             "3:abc",
                                             6),
                                 "unknown kind"}),
    [](const auto& info) { return info.param.name; });

TEST(ShareFrames, FrameNotYetWholeWaitsForItsBytes)
{
    FrameReader reader(largestRequestFrame);
    // The length says 6 but only 3 bytes follow. That is a partial frame, not an error, and it
    // completes once "tus" arrives.
    reader.feed("w6:sta");
    EXPECT_FALSE(reader.next());
    EXPECT_TRUE(reader.partial());
    EXPECT_TRUE(reader.error().empty());
    reader.feed("tus");
    EXPECT_THAT(readAll(reader), ElementsAre(IsFrame(FrameTag::word, "status")));
}

struct AssemblyCase {
    const char* name;
    std::vector<Frame> frames;
    const char* why;
};

class MisassembledRequests : public ::testing::TestWithParam<AssemblyCase> {};

TEST_P(MisassembledRequests, AreRefused)
{
    RequestAssembler assembler;
    bool taken = true;
    for (const Frame& frame : GetParam().frames)
        taken = taken && assembler.take(frame);
    EXPECT_FALSE(taken);
    EXPECT_THAT(assembler.error(), HasSubstr(GetParam().why));
}

const Frame word{FrameTag::word, "status"};
const Frame ini{FrameTag::iniFile, "/k.ini"};
const Frame end{FrameTag::end, ""};

// A request needs at least one word and exactly one ini file before its end, and at most one
// input. A reply's tag is refused, as is any frame after the end.
INSTANTIATE_TEST_SUITE_P(
    Cases, MisassembledRequests,
    ::testing::Values(
        AssemblyCase{"NoWords", {ini, end}, "without its command line"},
        AssemblyCase{"NoIniFile", {word, end}, "without its command line or its ini file"},
        AssemblyCase{"TwoIniFiles", {word, ini, ini, end}, "two ini files"},
        AssemblyCase{
            "TwoInputs", {word, ini, {FrameTag::input, "a"}, {FrameTag::input, "b"}}, "two inputs"},
        AssemblyCase{"ReplyFrame", {word, {FrameTag::status, "0"}}, "reply's frame"},
        AssemblyCase{"AfterTheEnd", {word, ini, end, word}, "after the end"}),
    [](const auto& info) { return info.param.name; });

TEST(ShareFrames, StatusFrameHoldsAnExitStatusOnly)
{
    EXPECT_EQ(parseStatusFrame("0"), 0);
    EXPECT_EQ(parseStatusFrame("143"), 143);
    // Only 0 to 255 written in plain decimal are accepted; empty text, signs, spaces, hex, 256 and
    // overlong digits are refused.
    for (const char* bad : {"", "-1", "256", "1 ", "+1", "0x1", "99999999999"})
        EXPECT_FALSE(parseStatusFrame(bad)) << bad;
}

} // namespace
} // namespace kivo::test
