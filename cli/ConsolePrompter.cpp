// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/ConsolePrompter.h"

#include "cli/ConsoleReply.h"

#include <iostream>

namespace kivo::cli {
namespace {

// Messages written for a box of their own read on as sentences.
std::string asSentence(std::string message)
{
    // Adds a full stop unless the message already ends in '.', '?' or '!': "No answer" becomes "No
    // answer.", "Retry?" stays as it is. find_last_of gives npos when none is present, so a period
    // is added.
    if (!message.empty() && message.find_last_of(".?!") != message.size() - 1)
        message += '.';
    return message;
}

} // namespace

ConsolePrompter::ConsolePrompter() : stream_(&std::cerr) {}

void ConsolePrompter::startRun(std::ostream& stream)
{
    stream_ = &stream;
    // Clearing confirm_ keeps a confirmation given for an earlier run from answering this run's
    // questions.
    confirm_ = false;
}

Prompter::Answer ConsolePrompter::ask(const std::string& text, Buttons buttons, Icon,
                                      const std::string& title)
{
    // A question the command line has answered already is not put.
    if (!confirm_ || buttons == Buttons::ok)
        print((title.empty() ? "" : title + ": ") + oneLine(text));
    // Without confirm_, okCancel gets Cancel and yesNo gets No; an ok box gets OK either way.
    switch (buttons) {
    case Buttons::okCancel:
        return confirm_ ? Answer::ok : Answer::cancel;
    case Buttons::yesNo:
        return confirm_ ? Answer::yes : Answer::no;
    case Buttons::ok:
        break;
    }
    return Answer::ok;
}

void ConsolePrompter::print(const std::string& line)
{
    if (gathering_)
        gathered_.push_back(line);
    else
        *stream_ << "kivo-cli: " << line << '\n';
}

void ConsolePrompter::endGathering()
{
    // gathering_ is cleared before print so that the joined line goes to the stream instead of
    // back into gathered_.
    gathering_ = false;
    if (gathered_.empty())
        return;
    std::string line = gathered_.front();
    // Each kept line but the last is ended as a sentence and then joined by a blank: {"Query
    // failed", "No reply"} becomes "Query failed. No reply".
    for (std::size_t i = 1; i < gathered_.size(); ++i)
        line = asSentence(line) + ' ' + gathered_[i];
    gathered_.clear();
    print(line);
}

} // namespace kivo::cli
