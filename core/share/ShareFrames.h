// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kivo {

// A run handed to the owner of a line, and what the run prints, cross the owner's socket as
// frames: a tag byte, the payload's length in decimal, a colon, then the payload itself. Any
// byte may be in a payload, so a word, a file's text or a reply needs no escaping.
enum class FrameTag : char {
    word = 'w',    // one word of the run's command line
    iniFile = 'n', // the ini file the run uses, as an absolute path
    input = 'i',   // what send reads from a file or standard input, read by the run itself
    end = '.',     // the request is whole
    out = 'o',     // text for standard output
    err = 'e',     // text for standard error
    status = 'x',  // the run's exit status, in decimal: the last frame of a reply
};

struct Frame {
    FrameTag tag;
    std::string payload;
};

std::string encodeFrame(FrameTag tag, std::string_view payload);

// Cuts frames out of bytes as they come. A stream that breaks the form (an unknown tag, a
// length that is not a number or is over the limit) is broken for good: the peer is not one of
// ours, or not well, and nothing more from it is taken.
class FrameReader {
public:
    explicit FrameReader(std::size_t largestPayload) : largestPayload_(largestPayload) {}

    void feed(std::string_view bytes);
    // The next whole frame, or none when more bytes are needed or the stream is broken.
    std::optional<Frame> next();
    // Why the stream is broken; empty while it is not.
    const std::string& error() const { return error_; }
    // Whether bytes of a frame not yet whole are held.
    bool partial() const { return !pending_.empty(); }

private:
    std::size_t largestPayload_;
    std::string pending_;
    std::string error_;
};

// A run of kivo-cli for the owner of its port: its command line, its ini file and, for send
// reading a file or standard input, what it read.
struct ShareRequest {
    std::vector<std::string> words;
    std::string iniFile;
    std::optional<std::string> input;
};

std::string encodeRequest(const ShareRequest& request);

// Puts a request together frame by frame.
class RequestAssembler {
public:
    // Takes one frame; returns false when it does not belong in a request (error() says why).
    bool take(Frame frame);
    bool whole() const { return whole_; }
    const std::string& error() const { return error_; }
    ShareRequest& request() { return request_; }

private:
    ShareRequest request_;
    bool haveIni_ = false;
    bool whole_ = false;
    std::string error_;
};

// What the largest frame of a request may hold: send's input, with room for its limit to be
// seen as passed.
inline constexpr std::size_t largestRequestFrame = 5 * 1024 * 1024;
// A reply's frames are what one print wrote.
inline constexpr std::size_t largestReplyFrame = 16 * 1024 * 1024;

// The exit status a status frame carries; none when it is not one.
std::optional<int> parseStatusFrame(std::string_view payload);

} // namespace kivo
