// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/app/Prompter.h"

#include <iosfwd>
#include <string>
#include <vector>

namespace kivo::cli {

// Message boxes of a headless run: the text goes to stderr. Nobody is there to answer, so a
// question gets the answer that changes nothing (Cancel, No), unless the action typed on the
// command line is the operator's answer already.
class ConsolePrompter final : public Prompter {
public:
    ConsolePrompter();
    Answer ask(const std::string& text, Buttons buttons, Icon icon,
               const std::string& title) override;
    // Questions are answered Yes (or OK) from now on.
    void confirmQuestions() { confirm_ = true; }
    // Messages go to `stream` from now on, and questions are put again: the owner of a line
    // answers each run handed to it on that run's own stderr.
    void startRun(std::ostream& stream);

    // From now on, what the panel would show as a row of message boxes (a start-up query
    // after another, then the verdict) is kept, to be printed by endGathering as one line: a
    // script reads one line per failure, and nothing told is lost.
    void gather() { gathering_ = true; }
    // Prints what was kept, if anything, on one line, and prints at once again.
    void endGathering();

private:
    void print(const std::string& line);

    std::ostream* stream_;
    bool confirm_ = false;
    bool gathering_ = false;
    std::vector<std::string> gathered_;
};

} // namespace kivo::cli
