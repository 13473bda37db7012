// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/CommandPattern.h"

#include "sim/TextFormat.h"

#include <charconv>

namespace kivo::sim {

namespace {

bool readInteger(std::string_view word, int& value)
{
    const char* end = word.data() + word.size();
    const auto [ptr, ec] = std::from_chars(word.data(), end, value);
    // The whole word must be a number: "12x" and "" fail because parsing stops before the end, and
    // a value too large for int fails with an error code.
    return ec == std::errc() && ptr == end;
}

bool readReal(std::string_view word, double& value)
{
    const char* end = word.data() + word.size();
    const auto [ptr, ec] = std::from_chars(word.data(), end, value);
    return ec == std::errc() && ptr == end;
}

} // namespace

CommandPattern::CommandPattern(std::string_view pattern)
{
    for (std::string_view word : splitWords(pattern))
        tokens_.emplace_back(word);
}

bool CommandPattern::match(std::string_view line, CommandArgs& args) const
{
    // Cleared first, because CommandTable reuses one args object across entries and a failed match
    // may have left values behind.
    args = CommandArgs{};
    const std::vector<std::string_view> words = splitWords(line);
    std::size_t w = 0;
    for (const std::string& token : tokens_) {
        // Running out of words before the tokens end means the line is too short.
        if (w == words.size())
            return false;
        if (token == "%s") {
            // The rest of the line starts at the current word, found by pointer difference since
            // each word views into line; any token after "%s" is never checked.
            args.text =
                trimmed(line.substr(static_cast<std::size_t>(words[w].data() - line.data())));
            return true;
        }
        if (token == "%d+" || token == "%w+") {
            // "%d+" becomes "%d" and "%w+" becomes "%w"; the check above guarantees at least one
            // word, and every remaining word must match.
            const std::string single = token.substr(0, 2);
            for (; w < words.size(); ++w) {
                if (!matchToken(single, words[w], args))
                    return false;
            }
            return true;
        }
        if (!matchToken(token, words[w], args))
            return false;
        ++w;
    }
    // Words left over fail the match: "echo on off" does not fit "echo %w".
    return w == words.size();
}

bool CommandPattern::matchToken(const std::string& token, std::string_view word,
                                CommandArgs& args) const
{
    if (token == "%d") {
        int value = 0;
        if (!readInteger(word, value))
            return false;
        args.numbers.push_back(value);
        return true;
    }
    // Only one real is kept; a second "%f" would overwrite it.
    if (token == "%f")
        return readReal(word, args.real);
    if (token == "%w") {
        args.words.push_back(lowerCase(word));
        return true;
    }
    // Only the word is lowered; the literal token is compared exactly as written.
    return lowerCase(word) == token;
}

} // namespace kivo::sim
