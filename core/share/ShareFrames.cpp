// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/share/ShareFrames.h"

#include <algorithm>
#include <charconv>
#include <utility>

namespace kivo {
namespace {

// The characters of every FrameTag, request and reply tags alike, so that knownTag can check a tag
// byte with one find.
constexpr std::string_view tags = "wni.oex";
// A length longer than this many digits is no length of ours.
constexpr std::size_t longestLength = 10;

bool knownTag(char c) { return tags.find(c) != std::string_view::npos; }

// Whether `digits` may be (the start of) a frame's length: decimal digits, not too many, and
// no leading zero, so that each length has one spelling and a frame one encoding.
bool lengthSoFar(std::string_view digits)
{
    return digits.size() <= longestLength &&
           std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }) &&
           !(digits.size() > 1 && digits.front() == '0');
}

} // namespace

// For example, tag word with payload "ab" gives "w2:ab", and an end frame gives ".0:".
std::string encodeFrame(FrameTag tag, std::string_view payload)
{
    std::string frame(1, static_cast<char>(tag));
    frame += std::to_string(payload.size());
    frame += ':';
    frame += payload;
    return frame;
}

// Once the stream is broken, new bytes are dropped, so a peer that is not ours cannot make the
// buffer grow.
void FrameReader::feed(std::string_view bytes)
{
    if (error_.empty())
        pending_.append(bytes);
}

// The checks run in order: tag, then the digits so far, then the colon, then the limit, then the
// payload. The limit is checked before the payload arrives, so an oversized frame is refused
// without being buffered.
std::optional<Frame> FrameReader::next()
{
    if (!error_.empty() || pending_.empty())
        return std::nullopt;
    if (!knownTag(pending_.front())) {
        error_ = "a frame of an unknown kind";
        return std::nullopt;
    }
    const std::size_t colon = pending_.find(':', 1);
    // This counts the characters between the tag and the colon, or the end of the buffer. For
    // "w12:ab", colon is 3 and digits is 2.
    const std::size_t digits = (colon == std::string::npos ? pending_.size() : colon) - 1;
    if (!lengthSoFar(std::string_view(pending_).substr(1, digits))) {
        error_ = "a frame whose length is not a number";
        return std::nullopt;
    }
    if (colon == std::string::npos)
        return std::nullopt;
    std::size_t length = 0;
    // "w:" passes lengthSoFar with no digits, but it has no length and is refused here. from_chars
    // also fails on a number too big for size_t.
    if (digits == 0 ||
        std::from_chars(pending_.data() + 1, pending_.data() + colon, length).ec != std::errc{}) {
        error_ = "a frame whose length is not a number";
        return std::nullopt;
    }
    if (length > largestPayload_) {
        error_ = "a frame longer than " + std::to_string(largestPayload_) + " bytes";
        return std::nullopt;
    }
    // The payload starts at colon + 1; the frame waits until all length bytes have come.
    if (pending_.size() - colon - 1 < length)
        return std::nullopt;
    Frame frame{static_cast<FrameTag>(pending_.front()), pending_.substr(colon + 1, length)};
    // Only the frame just read is erased; any bytes left belong to the next frame, so callers call
    // next again.
    pending_.erase(0, colon + 1 + length);
    return frame;
}

// For example, words {"send","x"} and ini "/a.ini" without input give "w4:sendw1:xn6:/a.ini.0:".
std::string encodeRequest(const ShareRequest& request)
{
    std::string bytes;
    for (const std::string& word : request.words)
        bytes += encodeFrame(FrameTag::word, word);
    bytes += encodeFrame(FrameTag::iniFile, request.iniFile);
    if (request.input)
        bytes += encodeFrame(FrameTag::input, *request.input);
    return bytes + encodeFrame(FrameTag::end, {});
}

// After the end frame, any further frame is an error.
bool RequestAssembler::take(Frame frame)
{
    if (whole_) {
        error_ = "more after the end of the request";
        return false;
    }
    switch (frame.tag) {
    case FrameTag::word:
        request_.words.push_back(std::move(frame.payload));
        return true;
    case FrameTag::iniFile:
        // Presence of the ini file is kept in its own flag, since an empty iniFile string would
        // not show it. Presence of input is kept in the optional, so an empty input still counts
        // once.
        if (std::exchange(haveIni_, true)) {
            error_ = "a request with two ini files";
            return false;
        }
        request_.iniFile = std::move(frame.payload);
        return true;
    case FrameTag::input:
        if (request_.input) {
            error_ = "a request with two inputs";
            return false;
        }
        request_.input = std::move(frame.payload);
        return true;
    case FrameTag::end:
        if (!haveIni_ || request_.words.empty()) {
            error_ = "a request without its command line or its ini file";
            return false;
        }
        whole_ = true;
        return true;
    // This catches out, err and status, the tags that belong to replies.
    default:
        error_ = "a reply's frame in a request";
        return false;
    }
}

// The whole payload must be one number from 0 to 255. "3x" fails the end check, "-1" fails the
// range check, and "" fails in from_chars.
std::optional<int> parseStatusFrame(std::string_view payload)
{
    int status = 0;
    const auto [end, ec] = std::from_chars(payload.data(), payload.data() + payload.size(), status);
    if (ec != std::errc{} || end != payload.data() + payload.size() || status < 0 || status > 255)
        return std::nullopt;
    return status;
}

} // namespace kivo
