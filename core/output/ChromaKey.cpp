// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/output/ChromaKey.h"

#include "core/app/Clock.h"
#include "core/app/Prompter.h"
#include "core/app/Strings.h"
#include "core/app/Text.h"
#include "core/protocol/CommandChannel.h"
#include "core/protocol/Commands.h"
#include "core/protocol/NumberCursor.h"
#include "core/protocol/NumberScan.h"
#include "core/protocol/Reply.h"

#include <algorithm>
#include <cctype>

namespace kivo {
namespace {

// Converts the device's chroma key replies into a mode and six millivolt limits, builds the
// command that sets the limits, and keeps the dialog's state in step with the device. The free
// functions parse and check replies; ChromaKeyControl calls them through its CommandChannel. The
// control keeps two copies of the limits: limits_, which the widgets show and edit, and
// sentLimits_, which holds the last limits the device took or reported. track, commitEdit and
// applyPreset change limits_, and commitEdit, applyPreset and endTracking then call sendLimits,
// which sends the limits and reads them back. initialise should run first, so that both copies
// start from what the device reports.
constexpr int highMinimum = 522;
constexpr std::size_t editLength = 4;
constexpr double limitsCommandRevision = 3.0;

// ChromaLimit lists each minimum right before its maximum, so every minimum has an even value.
bool isMinimum(ChromaLimit limit) { return static_cast<int>(limit) % 2 == 0; }

// Flipping the lowest bit swaps a minimum and its maximum within one colour. For example, greenMin
// (2) ^ 1 gives 3, which is greenMax.
ChromaLimit partner(ChromaLimit limit)
{
    return static_cast<ChromaLimit>(static_cast<int>(limit) ^ 1);
}

void setColour(ChromaKeyLimits& limits, ChromaLimit minimum, bool high)
{
    // A high colour spans 522..1250 and a low one spans -270..175.
    limits[minimum] = high ? highMinimum : ChromaKeyLimits::defaultMinimum;
    limits[partner(minimum)] = high ? ChromaKeyLimits::highest : ChromaKeyLimits::defaultMaximum;
}

// Where the numbers worth reading start: the last six of the reply.
std::size_t lastSixNumbers(std::string_view reply)
{
    // Steps forward one number at a time until at most six numbers remain after position. For a
    // reply holding eight numbers, the first two are skipped.
    std::size_t position = 0;
    while (countNumbers(reply, position) > chromaLimitCount) {
        const auto next = nextNumber(reply, position);
        // Stops when no further number is found or the position would not move, so the loop cannot
        // spin forever.
        if (!next || *next == position)
            break;
        position = *next;
    }
    return position;
}

bool isWordCharacter(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }

// Whether `word` stands in lower-cased `text` as a word of its own.
bool hasWord(std::string_view text, std::string_view word)
{
    // Checks each occurrence in turn, because an early match may sit inside a longer word, as "on"
    // does inside "only".
    for (std::size_t at = text.find(word); at != std::string_view::npos;
         at = text.find(word, at + 1)) {
        const std::size_t end = at + word.size();
        const bool startsWord = at == 0 || !isWordCharacter(text[at - 1]);
        const bool endsWord = end >= text.size() || !isWordCharacter(text[end]);
        if (startsWord && endsWord)
            return true;
    }
    return false;
}

} // namespace

std::pair<int, int> ChromaKeyLimits::bounds(ChromaLimit limit) const
{
    // A minimum may range from lowest up to its own maximum. A maximum may range from its minimum
    // up to highest.
    if (isMinimum(limit))
        return {lowest, (*this)[partner(limit)]};
    return {(*this)[partner(limit)], highest};
}

ChromaKeyLimits presetLimits(ChromaPreset preset)
{
    struct Colours {
        bool red, green, blue;
    };
    static constexpr std::array<Colours, 8> table{{
        {true, true, true},    // white
        {false, true, true},   // cyan
        {true, false, true},   // magenta
        {true, true, false},   // yellow
        {true, false, false},  // red
        {false, true, false},  // green
        {false, false, true},  // blue
        {false, false, false}, // black
    }};
    // The table rows must follow the order of ChromaPreset. at() throws std::out_of_range for any
    // value past black. For example, cyan gives red -270..175 and green and blue 522..1250.
    const Colours& high = table.at(static_cast<std::size_t>(preset));
    ChromaKeyLimits limits;
    setColour(limits, ChromaLimit::redMin, high.red);
    setColour(limits, ChromaLimit::greenMin, high.green);
    setColour(limits, ChromaLimit::blueMin, high.blue);
    return limits;
}

ChromaKeyLimits parseChromaKeyLimits(std::string_view reply)
{
    ChromaKeyLimits limits;
    // A refusal yields the defaults.
    if (isRefusal(reply))
        return limits;
    // Any missing number keeps its default.
    NumberCursor numbers(reply, lastSixNumbers(reply));
    // A value of 1300, for example, is held at 1250.
    for (std::size_t i = 0; i < limits.values.size(); ++i)
        limits.values[i] = std::clamp(numbers.take(limits.values[i]), ChromaKeyLimits::lowest,
                                      ChromaKeyLimits::highest);
    // For example, redMin 400 with redMax 300 becomes redMin 300, which restores the rule that a
    // minimum never passes its maximum.
    for (const ChromaLimit minimum :
         {ChromaLimit::redMin, ChromaLimit::greenMin, ChromaLimit::blueMin})
        limits[minimum] = std::min(limits[minimum], limits[partner(minimum)]);
    return limits;
}

bool parseChromaKeyOn(std::string_view reply) { return hasWord(toLower(reply), "on"); }

std::optional<bool> readChromaKeyMode(std::string_view reply)
{
    const std::string lower = toLower(reply);
    const bool on = hasWord(lower, "on");
    // Only one of "on" or "off" may appear. A reply containing both, or neither, gives nothing.
    if (isRefusal(reply) || on == hasWord(lower, "off"))
        return std::nullopt;
    return on;
}

std::optional<ChromaKeyLimits> readChromaKeyLimits(std::string_view reply)
{
    // Fewer than six numbers would let defaults stand in for values the device never reported.
    if (isRefusal(reply) || countNumbers(reply, 0) < chromaLimitCount)
        return std::nullopt;
    return parseChromaKeyLimits(reply);
}

std::string chromaLimitsCommand(const ChromaKeyLimits& limits, double firmwareRevision)
{
    // For example, revision 3.0 takes the newer command and 2.9 takes the old one.
    return firmwareRevision >= limitsCommandRevision ? commands::chromaLimits(limits.values)
                                                     : commands::oldChromaLimits(limits.values);
}

// The revision is held by reference, so a later change to it shows up in later sends. The
// referenced value must outlive this object.
ChromaKeyControl::ChromaKeyControl(Seams seams, const double& firmwareRevision)
    : s_(seams), firmwareRevision_(firmwareRevision)
{
}

void ChromaKeyControl::initialise()
{
    chromaKeyOn_ = parseChromaKeyOn(s_.channel.sendAndCollect(StringId::chromaKeyQuery, true).text);
    // When not connected, the limits query is skipped and both copies take the defaults. Setting
    // both copies equal means a first refusal returns to these values.
    sentLimits_ = limits_ =
        s_.channel.connected()
            ? parseChromaKeyLimits(
                  s_.channel.sendAndCollect(StringId::chromaLimitsQuery, true).text)
            : ChromaKeyLimits{};
    // Clearing the last end time means the first endTracking after opening always sends.
    lastEndMs_.reset();
}

bool ChromaKeyControl::setChromaKey(bool on)
{
    // The mode as its radio button names it, without the accelerator mark.
    std::string modeName(loadString(on ? StringId::chromaKeyCaption : StringId::insertCaption));
    // Removes the '&' accelerator marks so the name reads plainly in messages.
    std::erase(modeName, '&');
    const Reply reply = s_.channel.sendTextAndCollect(
        std::string(loadString(on ? StringId::chromaKeyOnCommand : StringId::chromaKeyOffCommand)),
        false);
    // The mode is queried whatever the command reply was, and chromaKeyOn_ changes only when the
    // answer is readable.
    const std::optional<bool> reported =
        readChromaKeyMode(s_.channel.sendAndCollect(StringId::chromaKeyQuery, true).text);
    if (reported)
        chromaKeyOn_ = *reported;
    // Either a rejected command or a read-back mode different from the one asked for counts as not
    // taken.
    if (!tookCommand(reply) || (reported && *reported != on)) {
        s_.prompter.tell(formatString(StringId::chromaModeNotTaken, modeName.c_str()));
        return false;
    }
    // A command the device accepted but whose result could not be read back still returns false.
    if (!reported) {
        s_.prompter.tell(formatString(StringId::chromaModeUnread, modeName.c_str()));
        return false;
    }
    return true;
}

int ChromaKeyControl::track(ChromaLimit limit, int position)
{
    const auto [lower, upper] = limits_.bounds(limit);
    // Nothing is sent here; endTracking sends. For example, with redMax at 175, dragging redMin to
    // 300 holds it at 175.
    return limits_[limit] = std::clamp(position, lower, upper);
}

bool ChromaKeyControl::endTracking()
{
    const std::int64_t now = s_.clock.nowMs();
    // The time is stored even for a repeated end, so a run of ends each within 100 ms of the one
    // before sends only once. For example, ends at 1000 ms and 1080 ms send only once.
    const bool repeated = lastEndMs_ && now - *lastEndMs_ <= repeatedEndMs;
    lastEndMs_ = now;
    return repeated || sendLimits();
}

BoxVerdict ChromaKeyControl::commitEdit(ChromaLimit limit, const std::string& typed)
{
    const std::string_view value = trim(typed);
    const auto [lower, upper] = limits_.bounds(limit);
    const int number = integerAt(value, 0);
    // A result of zero is accepted only when the trimmed text starts with '0', so text read as 0
    // without being written as a zero is refused.
    const bool accepted = number >= lower && number <= upper &&
                          (number != 0 || (!value.empty() && value.front() == '0'));
    if (!accepted)
        return {false, formatString(StringId::integerRange, lower, upper),
                truncatedText(std::to_string(limits_[limit]), editLength)};
    limits_[limit] = number;
    // The verdict is true even when the device does not take the limits; sendLimits has already
    // told the operator.
    sendLimits();
    return {true, {}, truncatedText(typed, editLength)};
}

bool ChromaKeyControl::applyPreset(ChromaPreset preset)
{
    limits_ = presetLimits(preset);
    return sendLimits();
}

bool ChromaKeyControl::sendLimits()
{
    // The wanted values are copied first because the read-back may replace limits_, and the
    // messages must name what was asked for.
    const ChromaKeyLimits wanted = limits_;
    const auto& v = wanted.values;
    const Reply reply =
        s_.channel.sendTextAndCollect(chromaLimitsCommand(wanted, firmwareRevision_), false);
    if (isRefusal(reply.text)) {
        // After a refusal, no read-back is made and the dialog returns to the last limits taken.
        limits_ = sentLimits_;
        s_.prompter.tell(
            formatString(StringId::chromaLimitsNotTaken, v[0], v[1], v[2], v[3], v[4], v[5]));
        return false;
    }
    const std::optional<ChromaKeyLimits> reported =
        readChromaKeyLimits(s_.channel.sendAndCollect(StringId::chromaLimitsQuery, true).text);
    if (reported)
        limits_ = sentLimits_ = *reported;
    if (!tookCommand(reply) || (reported && reported->values != v)) {
        s_.prompter.tell(
            formatString(StringId::chromaLimitsNotTaken, v[0], v[1], v[2], v[3], v[4], v[5]));
        return false;
    }
    // When the limits cannot be read back, limits_ keeps the wanted values and sentLimits_ stays
    // as it was.
    if (!reported) {
        s_.prompter.tell(
            formatString(StringId::chromaLimitsUnread, v[0], v[1], v[2], v[3], v[4], v[5]));
        return false;
    }
    return true;
}

} // namespace kivo
